#include "MDeclaTVA.h"

#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <algorithm>

using donnees::Champ;
using donnees::Rouvrir;

namespace {

const QString Regle = QStringLiteral("T");
const QString NonRegle = QStringLiteral("F");

double Ht(const TDataSet& Recette)
{
    return arrondi(Champ(Recette, "RC_MONTANT_HT").AsFloat(), 2);
}

double Cents(const TDataSet& DataSet, const char* Nom)
{
    return arrondi(Champ(DataSet, Nom).AsFloat(), 2);
}

QString Document(const TDataSet& DataSet)
{
    return Champ(DataSet, "DF_NUM").AsString();
}

// Each row of the dataset, read again with those parameters.
template <class Action> void PourChaque(TSQuery& Requete, std::initializer_list<std::pair<const char*, QVariant>> Parametres, Action action)
{
    Rouvrir(Requete, Parametres);
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        action();
}

} // namespace

bool TMdDeclaTVA::Declarable(const QString& Document)
{
    Rouvrir(QrRechPerDeclaTVA, {{"DF_NUM", Document}, {"ID", IdCourant()}});
    const bool declarable = !QrRechPerDeclaTVA.IsEmpty();
    QrRechPerDeclaTVA.Close();
    return declarable;
}

bool TMdDeclaTVA::FactureReglee(const QString& Document, const QDate& Au)
{
    Rouvrir(QrRechFact, {{"DF_NUM", Document}});
    const bool reglee = !QrRechFact.IsEmpty() && (!Au.isValid() || Champ(QrRechFact, "DF_DATE_REGLEE").AsDateTime().date() <= Au);
    QrRechFact.Close();
    return reglee;
}

bool TMdDeclaTVA::RecetteApresAssujettissement(const TDataSet& Recette)
{
    return ApresAssujettissement(Recette, "RC_DATE");
}

void TMdDeclaTVA::RecettesDeLaPeriode(const QDate& DateDebut, const QDate& DateFin, TCases& Cases)
{
    double& ventes = Cases[QStringLiteral("CASE_01")];
    double& nonTaxees = Cases[QStringLiteral("CASE_05")];
    Rouvrir(QrCase01E, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}});
    for (QrCase01E.First(); !QrCase01E.Eof(); QrCase01E.Next()) {
        const QString facture = Document(QrCase01E);
        PourChaque(QrRecette, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}, {"DF_NUM", facture}}, [&] {
            if (!CdsFactures.contains(facture))
                CdsFactures.insert(facture, FactureReglee(facture, DateFin) ? Regle : NonRegle);
            const QString type = Champ(QrRecette, "TYPE_DF").AsString();
            if (type == QStringLiteral("FA") || type == QStringLiteral("AV"))
                ventes += Ht(QrRecette);
        });
        PourChaque(QrRechAcompte, {{"DF_FACT_ASS", facture}}, [&] {
            const QString acompte = Document(QrRechAcompte);
            PourChaque(QrRecette, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}, {"DF_NUM", acompte}}, [&] {
                if (!CdsFactures.contains(facture) || !Declarable(acompte))
                    return;
                const double ht = Ht(QrRecette);
                if (CdsFactures.value(facture) == Regle)
                    ventes += ht;
                else if (Champ(QrRechAcompte, "DF_MONTANT_SOUMIS_TVA").AsFloat() <= 0 || Champ(QrRecette, "RC_MONTANT_TVA").AsFloat() <= 0)
                    nonTaxees += ht;
                else {
                    const double taxee
                        = arrondi(Champ(QrRechAcompte, "DF_MONTANT_SOUMIS_TVA").AsFloat() - Champ(QrRechAcompte, "DF_MONTANT_TVA").AsFloat(), 2);
                    if (taxee == ht)
                        ventes += ht;
                    else {
                        ventes += std::min(taxee, ht);
                        nonTaxees += std::min(Cents(QrRechAcompte, "DF_MONTANT_NON_SOUMIS_TVA"), ht);
                    }
                }
                if (!CdsFactures.contains(acompte))
                    CdsFactures.insert(acompte, Regle);
            });
        });
        if (Declarable(facture))
            PourChaque(QrCase05E_Fact, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}, {"DF_NUM", facture}},
                [&] { ventes -= Champ(QrCase05E_Fact, "MONTANT_CREDIT").AsFloat() - Champ(QrCase05E_Fact, "MONTANT_DEBIT").AsFloat(); });
    }
    QrCase01E.Close();

    // Deposits paid in the period whose invoice has no receipt in it.
    PourChaque(QrRechAcompte3, {}, [&] {
        const QString acompte = Document(QrRechAcompte3);
        PourChaque(QrRecette, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}, {"DF_NUM", acompte}}, [&] {
            if (CdsFactures.contains(acompte) || !Declarable(acompte))
                return;
            if (Champ(QrRecette, "RC_MONTANT_TVA").AsFloat() > 0) {
                const double soumis = Champ(QrRechAcompte3, "DF_MONTANT_SOUMIS_TVA").AsFloat();
                const double nonSoumis = Champ(QrRechAcompte3, "DF_MONTANT_NON_SOUMIS_TVA").AsFloat();
                const double tva = Champ(QrRechAcompte3, "DF_MONTANT_TVA").AsFloat();
                if (arrondi(nonSoumis + soumis - tva, 2) <= Ht(QrRecette)) {
                    ventes += arrondi(soumis - tva, 2);
                    nonTaxees += arrondi(nonSoumis, 2);
                }
            } else
                nonTaxees += Ht(QrRecette);
        });
    });

    // Earlier receipts of the deposits of a settled invoice met here: the regularisation 7B.
    double& regularisation = Cases[QStringLiteral("CASE_7B")];
    PourChaque(QrRechAcompte3, {}, [&] {
        const QString acompte = Document(QrRechAcompte3);
        const QString facture = Champ(QrRechAcompte3, "DF_FACT_ASS").AsString();
        if (!CdsFactures.contains(facture) || !FactureReglee(facture, QDate()))
            return;
        PourChaque(QrRecette2, {{"DATE_DEBUT", DateDebut}, {"DF_NUM", acompte}}, [&] {
            const bool sansTva = Champ(QrRecette2, "RC_MONTANT_TVA").AsFloat() == 0;
            double montant = 0;
            if (CdsFactures.value(facture) == NonRegle) {
                if (Declarable(acompte) && sansTva)
                    montant = Ht(QrRecette2);
            } else
                montant = sansTva ? Ht(QrRecette2) : Cents(QrRechAcompte3, "DF_MONTANT_NON_SOUMIS_TVA");
            ventes += montant;
            regularisation += montant;
        });
    });

    // Credit notes on deposits settled in the period.
    PourChaque(QrRechAA, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}}, [&] {
        const QString avoir = Document(QrRechAA);
        PourChaque(QrRecette, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}, {"DF_NUM", avoir}}, [&] {
            if (Declarable(avoir))
                (Champ(QrRecette, "RC_MONTANT_TVA").AsFloat() != 0 ? ventes : nonTaxees) += Ht(QrRecette);
        });
    });
}

void TMdDeclaTVA::RecettesAnterieures(const QDate& DateDebut, TCases& Cases)
{
    double& ventes = Cases[QStringLiteral("CASE_01J")];
    double& nonTaxees = Cases[QStringLiteral("CASE_05J")];
    PourChaque(QrCase01EJ, {}, [&] {
        const QString facture = Document(QrCase01EJ);
        const bool declarable = Declarable(facture);
        PourChaque(QrRecetteJ, {{"DATE_DEBUT", DateDebut}, {"DF_NUM", facture}}, [&] {
            if (!CdsFactures.contains(facture))
                CdsFactures.insert(facture, FactureReglee(facture, QDate()) ? Regle : NonRegle);
            const QString type = Champ(QrRecetteJ, "TYPE_DF").AsString();
            if (declarable && (type == QStringLiteral("FA") || type == QStringLiteral("AV")))
                ventes += Ht(QrRecetteJ);
        });
        if (declarable)
            PourChaque(QrCase05EJ_Fact, {{"DATE_DEBUT", DateDebut}, {"DF_NUM", facture}},
                [&] { ventes -= Champ(QrCase05EJ_Fact, "MONTANT_CREDIT").AsFloat() - Champ(QrCase05EJ_Fact, "MONTANT_DEBIT").AsFloat(); });
    });

    PourChaque(QrRechAcompte3, {}, [&] {
        const QString acompte = Document(QrRechAcompte3);
        PourChaque(QrRecetteJ, {{"DATE_DEBUT", DateDebut}, {"DF_NUM", acompte}}, [&] {
            if (!CdsFactures.contains(acompte) && RecetteApresAssujettissement(QrRecetteJ) && Declarable(acompte))
                (Champ(QrRecetteJ, "RC_MONTANT_TVA").AsFloat() > 0 ? ventes : nonTaxees) += Ht(QrRecetteJ);
        });
    });

    PourChaque(QrRechAA2, {{"DATE_DEBUT", DateDebut}}, [&] {
        const QString avoir = Document(QrRechAA2);
        PourChaque(QrRecetteJ, {{"DATE_DEBUT", DateDebut}, {"DF_NUM", avoir}}, [&] {
            if (RecetteApresAssujettissement(QrRecetteJ) && Declarable(avoir))
                (Champ(QrRecetteJ, "RC_MONTANT_TVA").AsFloat() != 0 ? ventes : nonTaxees) += Ht(QrRecetteJ);
        });
    });
}

void TMdDeclaTVA::RegularisationAnterieure(const QDate& DateDebut, TCases& Cases)
{
    double& regularisation = Cases[QStringLiteral("CASE_7BJ")];
    PourChaque(QrCase05EJ_Acpt, {{"DATE_DEBUT", DateDebut}}, [&] {
        PourChaque(QrRechAcompte4, {{"DF_NUM", Document(QrCase05EJ_Acpt)}}, [&] {
            const QString acompte = Document(QrRechAcompte4);
            if (!ApresAssujettissement(QrRechAcompte4, "DF_DATE_REGLEE_1") || !Declarable(acompte))
                return;
            PourChaque(QrRecette4, {{"DF_NUM", acompte}}, [&] {
                if (Champ(QrRecette4, "RC_MONTANT_TVA").AsFloat() == 0)
                    regularisation += Ht(QrRecette4);
            });
        });
    });
    Cases[QStringLiteral("CASE_7BA")] = Cases.value(QStringLiteral("CASE_7B")) + regularisation;
}

void TMdDeclaTVA::CalculCasesEncaissement(const QDate& DateDebut, const QDate& DateFin)
{
    const TLectures lectures(*this);
    CdsFactures.clear();
    InitialiserCases();
    TCases cases;
    RecettesDeLaPeriode(DateDebut, DateFin, cases);
    RecettesAnterieures(DateDebut, cases);
    ArrondirCase(cases, QStringLiteral("01"));

    const QHash<QString, QStringList> codesAcomptes{{QStringLiteral("08"), {QStringLiteral("03")}}, {QStringLiteral("09"), {QStringLiteral("01")}},
        {QStringLiteral("9B"), {QStringLiteral("02")}}, {QStringLiteral("10"), {QStringLiteral("13")}},
        {QStringLiteral("11"), {QStringLiteral("14")}}, {QStringLiteral("14"), {QStringLiteral("04"), QStringLiteral("05")}}};
    for (const TFiltreCase& filtre : FiltresCases()) {
        if (filtre.Requete == QStringLiteral("01"))
            continue;
        SommerRequete(filtre, TTranche::PeriodeEncaissement, DateDebut, DateFin, cases);
        // Deposits taxed at their receipt before the period leave the rate of their invoice.
        if (filtre.Taxee && filtre.Requete == filtre.Case) {
            const QStringList& codes = codesAcomptes[filtre.Case];
            cases[QStringLiteral("CASE_") + filtre.Case] -= AcomptesDejaTaxes(codes, DateDebut, true);
            cases[QStringLiteral("CASE_") + filtre.Case + QStringLiteral("T")] -= AcomptesDejaTaxes(codes, DateDebut, false);
        }
        SommerRequete(filtre, TTranche::AnterieurEncaissement, DateDebut, DateFin, cases);
    }
    RegularisationAnterieure(DateDebut, cases);
    for (const char* code : {"2A", "03", "04", "05", "08", "08T", "09", "09T", "9B", "10", "10T", "11", "11T", "14", "14T", "17", "19", "20"})
        ArrondirCase(cases, QString::fromLatin1(code));
    ArrondirCase(cases, QStringLiteral("9BT"), 3);
    for (const char* code : {"19", "20"})
        ArrondirBases(cases, QString::fromLatin1(code));
    for (const char* colonne : {"CASE_21BH", "CASE_21JBH", "CASE_21ABH"})
        cases[QString::fromLatin1(colonne)] = 0;
    DeriverLignes(cases);
    Ecrire(cases);
}
