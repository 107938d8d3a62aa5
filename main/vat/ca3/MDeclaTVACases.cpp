#include "MDeclaTVA.h"

#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <algorithm>

using donnees::Champ;
using donnees::Rouvrir;

namespace {

double Valeur(const TDataSet& Ligne, TSens Sens)
{
    const double credit = Champ(Ligne, "MONTANT_CREDIT").AsFloat() - Champ(Ligne, "MONTANT_DEBIT").AsFloat();
    return Sens == TSens::CreditMoinsDebit ? credit : -credit;
}

QString Colonne(const QString& Code, const QString& Variante = {})
{
    return QStringLiteral("CASE_") + Code + Variante;
}

} // namespace

int TMdDeclaTVA::IdCourant() const
{
    return TblDeclaTVA.Active() ? Champ(TblDeclaTVA, "ID").AsInteger() : 0;
}

TSQuery& TMdDeclaTVA::OuvrirCase(const TFiltreCase& Filtre, TTranche Tranche, const QDate& DateDebut, const QDate& DateFin)
{
    TSQuery& requete = QrCase(QStringLiteral("QrCase") + Filtre.Requete + SuffixeTranche(Tranche));
    if (TrancheAnterieure(Tranche))
        Rouvrir(requete, {{"DATE_DEBUT", DateDebut}});
    else
        Rouvrir(requete, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}});
    return requete;
}

void TMdDeclaTVA::SommerRequete(const TFiltreCase& Filtre, TTranche Tranche, const QDate& DateDebut, const QDate& DateFin, TCases& Cases)
{
    TSQuery& requete = OuvrirCase(Filtre, Tranche, DateDebut, DateFin);
    const QString j = TrancheAnterieure(Tranche) ? QStringLiteral("J") : QString();
    for (requete.First(); !requete.Eof(); requete.Next()) {
        if (Tranche == TTranche::AnterieurEncaissement && !ApresAssujettissement(requete, "DATE_ECHEANCE"))
            continue;
        const double valeur = Valeur(requete, Filtre.Sens);
        const double base = Champ(requete, "BASE_HT").AsFloat();
        if (Filtre.Taxee) {
            Cases[Colonne(Filtre.Case + QStringLiteral("T"), j)] += valeur;
            Cases[Colonne(Filtre.Case, j)] += base;
        } else
            Cases[Colonne(Filtre.Case, j)] += valeur;
        if (Filtre.BaseDeductible)
            Cases[Colonne(Filtre.Case, j + QStringLiteral("BH"))] += base;
    }
    requete.Close();
}

void TMdDeclaTVA::CalculCase01Debit(const QDate& DateDebut, const QDate& DateFin, TCases& Cases)
{
    double somme = 0;
    TSQuery& ventes = QrCase(QStringLiteral("QrCase01"));
    Rouvrir(ventes, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}});
    for (ventes.First(); !ventes.Eof(); ventes.Next()) {
        CdsFactures.insert(Champ(ventes, "DF_NUM").AsString(), QString());
        somme += Valeur(ventes, TSens::CreditMoinsDebit);
    }
    ventes.Close();
    // A deposit counts when it is validated, and leaves box 01 in the period of its invoice.
    Rouvrir(QrRechAcompteDebit, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}});
    for (QrRechAcompteDebit.First(); !QrRechAcompteDebit.Eof(); QrRechAcompteDebit.Next()) {
        Rouvrir(QrCase01Acpt, {{"DF_NUM", Champ(QrRechAcompteDebit, "DF_NUM").AsString()}, {"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}});
        for (QrCase01Acpt.First(); !QrCase01Acpt.Eof(); QrCase01Acpt.Next())
            somme += Champ(QrCase01Acpt, "BASE_HT").AsFloat();
    }
    Rouvrir(QrRechAcompteDebit2, {{"DATE_DEBUT", DateDebut}});
    for (QrRechAcompteDebit2.First(); !QrRechAcompteDebit2.Eof(); QrRechAcompteDebit2.Next()) {
        if (!CdsFactures.contains(Champ(QrRechAcompteDebit2, "DF_FACT_ASS").AsString()))
            continue;
        Rouvrir(QrCase01Acpt2, {{"DF_NUM", Champ(QrRechAcompteDebit2, "DF_NUM").AsString()}, {"DATE_DEBUT", DateDebut}});
        for (QrCase01Acpt2.First(); !QrCase01Acpt2.Eof(); QrCase01Acpt2.Next())
            somme -= Champ(QrCase01Acpt2, "BASE_HT").AsFloat();
    }
    Cases[QStringLiteral("CASE_01")] = somme;
    SommerRequete(FiltreCase(QStringLiteral("01")), TTranche::Anterieur, DateDebut, DateFin, Cases);
    ArrondirCase(Cases, QStringLiteral("01"));
}

void TMdDeclaTVA::CalculCasesDebit(const QDate& DateDebut, const QDate& DateFin)
{
    const TLectures lectures(*this);
    CdsFactures.clear();
    InitialiserCases();
    TCases cases;
    CalculCase01Debit(DateDebut, DateFin, cases);
    for (const TFiltreCase& filtre : FiltresCases())
        if (filtre.Requete != QStringLiteral("01")) {
            SommerRequete(filtre, TTranche::Periode, DateDebut, DateFin, cases);
            SommerRequete(filtre, TTranche::Anterieur, DateDebut, DateFin, cases);
        }
    for (const char* code : {"2A", "03", "04", "05", "08", "08T", "09", "09T", "9B", "9BT", "10", "10T", "11", "11T", "14", "14T", "19", "20"})
        ArrondirCase(cases, QString::fromLatin1(code));
    // Box 17 is an information line of no total: its sums stay as they are, undeclared.
    for (const char* code : {"19", "20"})
        ArrondirBases(cases, QString::fromLatin1(code));
    for (const char* colonne : {"CASE_21BH", "CASE_21ABH"})
        cases[QString::fromLatin1(colonne)] = 0;
    DeriverLignes(cases);
    Ecrire(cases);
}

void TMdDeclaTVA::DeriverLignes(TCases& Cases)
{
    DeriverTotalTVABrute(Cases);
    if (IdCourant() >= 2) {
        Rouvrir(QrCase22, {{"ID", IdCourant() - 1}});
        const auto precedent = [this](const char* Colonne) { return QrCase22.IsEmpty() ? 0 : Champ(QrCase22, Colonne).AsFloat(); };
        const double rembourse = Remboursement(IdCourant() - 1);
        Cases[QStringLiteral("CASE_22")] = std::max(arrondi(precedent("CASE_27") + precedent("CASE_27J") - rembourse, 0), 0.0);
        Cases[QStringLiteral("CASE_22A")] = arrondi(precedent("CASE_27A") + precedent("CASE_26A") - rembourse, 0);
        QrCase22.Close();
    }
    DeriverTotalTVADeductible(Cases);
    DeriverCreditTVA(Cases);
    DeriverCreditAReporter(Cases);
    DeriverTVANetteDue(Cases);
    DeriverTotalAPayer(Cases);
}

double TMdDeclaTVA::Remboursement(int Id)
{
    Rouvrir(QrRechRbt, {{"ID", Id}});
    const double montant = QrRechRbt.IsEmpty() ? 0 : Champ(QrRechRbt, "MONTANT_REGLE").AsFloat();
    QrRechRbt.Close();
    return montant;
}

void TMdDeclaTVA::Ecrire(const TCases& Cases)
{
    for (auto colonne = Cases.cbegin(); colonne != Cases.cend(); ++colonne)
        TblDeclaTVA.FieldByName(colonne.key()).SetAsFloat(colonne.value());
}
