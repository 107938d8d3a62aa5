#pragma once
// The printed receipts versus expenses of a period, before VAT: one line per receipt type, the
// collected VAT and the outlays of each type, the opening figures, the deductible VAT of the
// purchases in one line and one line per expense account, each amount under "Dépenses" or
// "Recettes", with the two totals. It writes nothing.

#include "ClientDataSet.h"
#include "QrSigma.h"

#include <QDate>
#include <QObject>

class TMdEdtResultat : public QObject {
    Q_OBJECT
public:
    explicit TMdEdtResultat(QObject* owner = nullptr);
    ~TMdEdtResultat() override;

    // DATE_DEB, DATE_FIN: the receipts by type before VAT, their VAT and those of outlays, net of
    // their credit notes, "GAINSDIV" and "PERTE" left out (TYPE_REC, MONTANT); the detail lines of
    // the expenses but credit notes, with their account's name (COMPTE, MONTANT_HT, NOM,
    // MONTANT_TVA).
    TSQuery QrRecette, QrRecetteTVA, QrRecetteDebours, QrAchatDetail;
    // LIBELLE, MNT_DEP, MNT_REC, ACHAT ("T" an expense line, "F" a receipt line), CODE_COMPTE
    // (the expense account, empty on the other lines): the lines without account first, then the
    // accounts in ascending order.
    TClientDataSet CdsDepRec;

    double TotalRecettes = 0, TotalDepenses = 0;

    void Calculer(const QDate& Debut, const QDate& Fin);
};
