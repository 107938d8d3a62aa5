#include "MDeclaTVA.h"

#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <algorithm>

using donnees::Champ;
using donnees::Rouvrir;

namespace {

// The boxes of the balance with, for the collected ones, the VAT code of the deposits already
// taxed on the receipts basis.
struct CaseSolde {
    const char* Case;
    QStringList CodesAcompte;
    bool Collectee;
};

const CaseSolde CasesSolde[] = {{"08", {QStringLiteral("03")}, true}, {"09", {QStringLiteral("01")}, true}, {"9B", {QStringLiteral("02")}, true},
    {"10", {QStringLiteral("13")}, true}, {"11", {QStringLiteral("14")}, true}, {"14", {QStringLiteral("04"), QStringLiteral("05")}, true},
    {"19", {}, false}, {"20", {}, false}};

} // namespace

QDate TMdDeclaTVA::DateAssujettissement()
{
    return Entreprise ? Entreprise->WDateAssujettiTVA().date() : QDate();
}

bool TMdDeclaTVA::ApresAssujettissement(const TDataSet& Ligne, const char* ChampDate)
{
    const QDate assujetti = DateAssujettissement();
    return !assujetti.isValid() || Champ(Ligne, ChampDate).AsDateTime().date() > assujetti;
}

double TMdDeclaTVA::SommeSolde(const TFiltreCase& Filtre, TTranche Tranche, const QDate& DateDebut, const QDate& DateFin, bool RetenirFactures)
{
    TSQuery& requete = OuvrirCase(Filtre, Tranche, DateDebut, DateFin);
    const char* date = (Tranche == TTranche::AnterieurEncaissement) ? "DATE_ECHEANCE" : "DATE_PIECE";
    double somme = 0;
    for (requete.First(); !requete.Eof(); requete.Next()) {
        if (RetenirFactures)
            CdsFactures.insert(Champ(requete, "DF_NUM").AsString(), QString());
        if (TrancheAnterieure(Tranche) && !ApresAssujettissement(requete, date))
            continue;
        const double credit = arrondi(Champ(requete, "MONTANT_CREDIT").AsFloat() - Champ(requete, "MONTANT_DEBIT").AsFloat(), 2);
        somme += Filtre.Sens == TSens::CreditMoinsDebit ? credit : -credit;
    }
    requete.Close();
    return somme;
}

double TMdDeclaTVA::AcomptesDejaTaxes(const QStringList& Codes, const QDate& DateDebut, bool Base)
{
    double somme = 0;
    for (auto facture = CdsFactures.cbegin(); facture != CdsFactures.cend(); ++facture) {
        Rouvrir(QrRechAcompteT, {{"DF_NUM", facture.key()}, {"DATE_DEBUT", DateDebut}});
        for (QrRechAcompteT.First(); !QrRechAcompteT.Eof(); QrRechAcompteT.Next()) {
            if (!Codes.contains(Champ(QrRechAcompteT, "DF_TYPE_TVA").AsString()))
                continue;
            Rouvrir(QrRecette2, {{"DF_NUM", Champ(QrRechAcompteT, "DF_NUM").AsString()}, {"DATE_DEBUT", DateDebut}});
            for (QrRecette2.First(); !QrRecette2.Eof(); QrRecette2.Next())
                if (Champ(QrRecette2, "RC_MONTANT_TVA").AsFloat() > 0)
                    somme += arrondi(Champ(QrRecette2, Base ? "RC_MONTANT_HT" : "RC_MONTANT_TVA").AsFloat(), 2);
            QrRecette2.Close();
        }
        QrRechAcompteT.Close();
    }
    return somme;
}

void TMdDeclaTVA::CalculSolde(bool Encaissement, const QDate& DateDebut, const QDate& DateFin)
{
    const TLectures lectures(*this);
    const TTranche periode = Encaissement ? TTranche::PeriodeEncaissement : TTranche::Periode;
    const TTranche anterieur = Encaissement ? TTranche::AnterieurEncaissement : TTranche::Anterieur;
    if (Encaissement)
        CdsFactures.clear();
    double collectee = 0;
    double deductible = 0;
    for (const CaseSolde& caseSolde : CasesSolde) {
        double total = 0;
        bool premiere = true;
        for (const TFiltreCase& filtre : FiltresCases()) {
            if (filtre.Case != QString::fromLatin1(caseSolde.Case))
                continue;
            const bool acomptes = Encaissement && premiere && caseSolde.Collectee;
            total += SommeSolde(filtre, periode, DateDebut, DateFin, acomptes);
            if (acomptes)
                total -= AcomptesDejaTaxes(caseSolde.CodesAcompte, DateDebut, false);
            total += SommeSolde(filtre, anterieur, DateDebut, DateFin, false);
            premiere = false;
        }
        (caseSolde.Collectee ? collectee : deductible) += arrondi(total, 0);
    }
    TVACollectee = collectee;
    TVADeductible = Encaissement ? arrondi(deductible, 0) : deductible;

    CreditReporte = 0;
    const int id = TblListeDeclaTVA.Active() && !TblListeDeclaTVA.IsEmpty() ? Champ(TblListeDeclaTVA, "ID").AsInteger() : 0;
    if (id < 2)
        return;
    Rouvrir(QrCase22, {{"ID", id - 1}});
    double precedent = QrCase22.IsEmpty() ? 0 : arrondi(Champ(QrCase22, "CASE_27").AsFloat() + Champ(QrCase22, "CASE_27J").AsFloat(), 0);
    QrCase22.Close();
    if (Encaissement)
        precedent = std::max(precedent, 0.0);
    const double credit = precedent - Remboursement(id - 1);
    CreditReporte = std::max(Encaissement ? arrondi(credit, 0) : credit, 0.0);
}

void TMdDeclaTVA::CalculSoldeTVADebit(const QDate& DateDebut, const QDate& DateFin)
{
    CalculSolde(false, DateDebut, DateFin);
}

void TMdDeclaTVA::CalculSoldeTVAEncaissement(const QDate& DateDebut, const QDate& DateFin)
{
    CalculSolde(true, DateDebut, DateFin);
}
