#pragma once
// The ground of the statements of the year: the company and the postings of the statements of
// the books, with manual entries posted by their own procedure on any accounts, the accounts
// added to the chart as its screen would.

#include "EtatsFixture.h"

#include <functional>
#include <vector>

struct Mouvement {
    const char* Compte;
    double Debit;
    double Credit;
};

struct EtatsAnnuelsFixture : EtatsFixture {
    // The year after the current one too, so that a period of 2027 compares with one of 2026.
    void lignesDeDepart() override;

    // One balanced entry of the journal "OD" on its day, in the fiscal year holding it.
    void ecrire(const QDate& Jour, const std::vector<Mouvement>& Lignes);
    // The same written straight into the accounting lines, for what no posting writes (amounts
    // below the cent).
    void inscrire(const QDate& Jour, const std::vector<Mouvement>& Lignes);
    // An account of the chart, flagged for the balance sheet's other accounts or not.
    void compte(const QString& Numero, bool Autre = false);

    // The screen that the dialog opens on the period; Lire reads it before it is closed.
    void ouvrirEcran(const QString& Dialogue, const QString& Ecran, const std::function<void(QWidget*)>& Afficher, const QDate& Debut,
        const QDate& Fin, const std::function<void(QWidget*)>& Lire);

    // The screen's "Imprimer" printed on paper (a PDF file here): its text.
    QString imprimer(QWidget* Ecran);
    // The PDF that the preview saves for the edition of that code on the module's figures of the
    // period: its name, and its text in Texte.
    QString enregistrerApercu(const QString& Code, QObject& Module, const QDate& Debut, const QDate& Fin, QString& Texte);

    // The accounts and amounts that a detail window lists, "account|amount".
    static QStringList lignesDetail(QWidget* Detail);
    // A click on an amount of the window.
    static void cliquer(QWidget* Fenetre, const QString& Nom);
    // The text of a label of the window.
    static QString texte(QWidget* Fenetre, const QString& Nom);

private:
    int prochaine_ = 500;
};
