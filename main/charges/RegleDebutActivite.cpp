/*
 * Decides whether a year owes the fees by sorting the activity start into a few cases, and looks
 * up the first year's turnover where the case depends on it. The lookup goes from the cheapest
 * source to the most intrusive: the answer given earlier in the run, the receipts, the stored
 * value, then a question to the user. A finding from the receipts or the user is written to the
 * database and kept in a map for the caller.
 */
#include "RegleDebutActivite.h"

#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "Messages.h"

TRegleDebutActivite::TRegleDebutActivite(TMdBaseFactDev& Base)
    : base_(Base)
{
    // The end day is excluded: for 2018 the bounds are 01/01/2018 and 01/01/2019.
    DeclarerLecture(QrRechCAAnnee, QStringLiteral("QrRechCAAnnee"),
        QStringLiteral("SELECT SUM(RC_MONTANT) SOMME FROM RECETTE WHERE RC_DATE >= :DEBUT AND RC_DATE < :FIN"));
}

void TRegleDebutActivite::StockerValeurCA(int K, int Valeur)
{
    ExecuterProcedure(base_.SpMajValeurCA, {{"ANNEE", K}, {"VALEUR_CA", Valeur}});
    stockees_[K] = Valeur;
}

bool TRegleDebutActivite::RegleAnneeDebutActivite(const QDate& Debut, int Annee, int& ValeurCA)
{
    if (Debut <= QDate(2015, 1, 1)) {
        ValeurCA = 1;
        return true;
    }
    if (Debut < QDate(2016, 1, 1)) {
        // The lookup stands first so that it also runs, and stores its finding, for 2017 and
        // later, which owe the fees whatever it returns.
        const bool du = DemanderCAAnnee(2015, ValeurCA) || Annee >= 2017;
        ValeurCA = du ? 1 : 0;
        return du;
    }
    // Every first year from 2016 on, without an end: the second year owes the fees only after a
    // first year with turnover.
    const int k = Debut.year();
    if (Annee < k) {
        ValeurCA = 2;
        return false;
    }
    if (Annee == k)
        return false;
    // For a start in 2018, year 2017 gives 2, 2018 leaves ValeurCA as received, 2019 depends on
    // the turnover of 2018 and 2020 gives 1.
    if (Annee == k + 1) {
        if (DemanderCAAnnee(k, ValeurCA))
            return true;
        ValeurCA = 0;
        return false;
    }
    ValeurCA = 1;
    return true;
}

bool TRegleDebutActivite::DemanderCAAnnee(int K, int& ValeurCA)
{
    if (EtatReponseCA == 0 || EtatReponseCA == 1) {
        ValeurCA = EtatReponseCA;
        return EtatReponseCA == 1;
    }
    QrRechCAAnnee.Close();
    QrRechCAAnnee.ParamByName(QStringLiteral("DEBUT")).SetAsDate(QDate(K, 1, 1));
    QrRechCAAnnee.ParamByName(QStringLiteral("FIN")).SetAsDate(QDate(K + 1, 1, 1));
    QrRechCAAnnee.Open();
    if (QrRechCAAnnee.FieldByName(QStringLiteral("SOMME")).AsFloat() > 0) {
        StockerValeurCA(K, 1);
        return true;
    }
    TSQuery& stockee = base_.QrValeurCA;
    stockee.Close();
    stockee.ParamByName(QStringLiteral("ANNEE")).SetAsInteger(K);
    stockee.Open();
    const int valeur = stockee.FieldByName(QStringLiteral("VALEUR_CA")).AsInteger();
    // Only a stored 2 leads to the question; a stored 0 or 1 settles the matter without a box.
    if (valeur != 2)
        return valeur == 1;
    const bool oui = MessageDlgInfoAsk(QStringLiteral("Avez-vous réalisé un chiffre d'affaires supérieur à 0.00 € en %1 ?").arg(K), QString());
    EtatReponseCA = oui ? 1 : 0;
    ValeurCA = EtatReponseCA;
    StockerValeurCA(K, EtatReponseCA);
    return oui;
}
