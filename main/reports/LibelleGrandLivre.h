#pragma once
// The label of a line of the general ledger, made of what the line and its neighbours say
// (customer, supplier, receipt, expense) by the class and the account of the line.

#include <QDate>
#include <QString>

struct TLigneLibelle {
    int Classe = 0;
    QString Compte, Journal;
    QString Ligne; // the line's own NATURE
    QString Client, Fournisseur, Piece;
    QDate Date;
    int Recette = 0, Achat = 0;
    double Debit = 0;
    // The expense row of the line's ACHAT_ID: found or not, and its AC_NATURE.
    bool AchatTrouve = false;
    QString LibelleAchat;
    // The expense behind a bank line: a link exists, its breakdown rows, the name of the first
    // breakdown row's account.
    bool Lien = false;
    int NbDetails = 0;
    QString NomCompteDetail;
};

// At most 100 characters.
QString LibelleGrandLivre(const TLigneLibelle& L);
