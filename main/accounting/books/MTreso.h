#pragma once
// The reads of the treasury reports: the balance of an account at the start of a day, and the
// movements of one account or of all accounts over a period. The opening balance and the
// movements take the same receipts and expenses, so that a period's closing balance is the next
// period's opening one.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <vector>

// A movement of an account: its date, the identifier of its row, its amount, money in or out,
// its description.
struct TMouvementTreso {
    QDateTime Date;
    int Id = 0;
    double Montant = 0;
    bool Recette = false;
    QString Nature;
};

// The running totals of a treasury book, of its accounts together, and the last balance written.
struct TTotauxTresorerie {
    double Recettes = 0, Depenses = 0, DernierSolde = 0;
};

class TMdTreso : public QObject {
    Q_OBJECT
public:
    explicit TMdTreso(QObject* owner = nullptr);
    ~TMdTreso() override;

    // RBA_NOM, RBA_LIB and SOLDE_INITIAL of every account, and of the account RBA_NOM.
    TSQuery QrBanque, QrRechBanque;
    // The movements of the account RBA_NOM from the start of DATEDEB to the start of LENDEMAIN: ID,
    // RBA_NOM, RC_MONTANT, CONSTANT ("R" money in, "A" money out), RC_DATE, RC_NATURE; in order of
    // date and identifier. Receipts of the types GAINSDIV and PERTE or of no type,
    // and expenses that refund a credit note (DF_NUM_RBT), are no movement of the account.
    TSQuery QrRecDep;
    // Every receipt and every expense of all accounts over the period, by month, year, date and
    // identifier: the chart of the treasury.
    TSQuery QrRecDepGraph;
    // The sums before DATE_DEBUT of the account RBA_NOM, with the movements' selection.
    TSQuery QrRecetteAnt, QrAchatAnt, QrVirementAntCred, QrVirementAntDeb;
    // The lines of a report, filled by its screen.
    TClientDataSet CdsTreso;
    TSDataSource DsTreso;

    // Money in before the start date (receipts and transfers received), rounded to the cent.
    double RecettesAnterieures(const QString& Compte, const QDate& Debut);
    // Money out before the start date (expenses and transfers sent), rounded to the cent.
    double DepensesAnterieures(const QString& Compte, const QDate& Debut);
    // The balance of the account at the start of the start date, from its opening balance.
    double SoldeAnterieur(const QString& Compte, double SoldeInitial, const QDate& Debut);
    // The rows of QrRecDep's statement on the account and the period, in its order, read apart:
    // QrRecDep itself stays as it was.
    std::vector<TMouvementTreso> Mouvements(const QString& Compte, const QDate& Debut, const QDate& Fin);
    // Opens QrRecDep on the account and the period.
    void OuvrirMouvements(const QString& Compte, const QDate& Debut, const QDate& Fin);

    // CdsTreso made anew with the book of the period: for each account, or for the account Compte
    // alone when one is named, its opening line then its movements with the running balance,
    // accounts in the order of their names. An opening balance above zero counts as a receipt,
    // another one, sign inverted, as an expense.
    TTotauxTresorerie RemplirLivre(const QDate& Debut, const QDate& Fin, const QString& Compte = QString());

private:
    // The parts of QrRecDep's statement: receipts, expenses, transfers received, transfers sent.
    QStringList parties_;
    // The sum of the query before the start date, 0 when nothing.
    static double Somme(TSQuery& Requete, const QString& Compte, const QDate& Debut, const char* Colonne);
};
