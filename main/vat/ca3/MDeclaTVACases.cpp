/*
 * Computes the boxes of the current return on the debits basis, with line-summing steps that also
 * handle the receipts slices. Grouped accounting lines are matched against the box filters and
 * added into a TCases map, which is then rounded, completed with the derived lines and copied into
 * the current record of TblDeclaTVA. The order matters: the record is zeroed first, and the
 * derived lines need the rounded boxes and the credit of the preceding return.
 */
#include "MDeclaTVA.h"

#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <algorithm>

using donnees::Champ;
using donnees::Rouvrir;

namespace {

// The variant follows the whole code, tax suffix included: "08T" with "J" gives CASE_08TJ, and
// "20" with "JBH" gives CASE_20JBH.
QString Colonne(const QString& Code, const QString& Variante = {})
{
    return QStringLiteral("CASE_") + Code + Variante;
}

} // namespace

// 0 when the table is closed, which DeriverLignes treats as having no previous return.
int TMdDeclaTVA::IdCourant() const
{
    return TblDeclaTVA.Active() ? Champ(TblDeclaTVA, "ID").AsInteger() : 0;
}

// A liability date of 31 March gives 1 April; an invalid date gives SansLimite, so no earlier line
// is held back.
QDate TMdDeclaTVA::LendemainAssujettissement()
{
    const QDate assujetti = DateAssujettissement();
    return assujetti.isValid() ? assujetti.addDays(1) : SansLimite;
}

std::vector<TMdDeclaTVA::TGroupeLignes> TMdDeclaTVA::LireGroupes(TTranche Tranche, const QDate& DateDebut, const QDate& DateFin, const QDate& Depuis)
{
    // Depuis is part of the key because the same earlier slice read from another day holds other
    // lines. Groups are kept only while groupesLus_ has a value; otherwise each call queries
    // again.
    const TCleGroupes cle{Tranche, DateDebut, DateFin, Depuis};
    if (groupesLus_) {
        const auto lus = groupesLus_->find(cle);
        if (lus != groupesLus_->end())
            return lus->second;
    }
    std::vector<TGroupeLignes> groupes = LireGroupes(*groupesRequetes_.at(Tranche), Tranche, DateDebut, DateFin, Depuis);
    if (groupesLus_)
        groupesLus_->emplace(cle, groupes);
    return groupes;
}

std::vector<TMdDeclaTVA::TGroupeLignes> TMdDeclaTVA::LireGroupes(
    TSQuery& requete, TTranche Tranche, const QDate& DateDebut, const QDate& DateFin, const QDate& Depuis)
{
    // An earlier slice is bounded by DEPUIS and DATE_DEBUT, so DateFin plays no part in it.
    if (TrancheAnterieure(Tranche))
        Rouvrir(requete, {{"DATE_DEBUT", DateDebut}, {"DEPUIS", Depuis}});
    else
        Rouvrir(requete, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}});
    const auto texte = [&requete](const char* Nom) {
        const TField& champ = Champ(requete, Nom);
        return champ.IsNull() ? QString() : champ.AsString();
    };
    std::vector<TGroupeLignes> groupes;
    for (requete.First(); !requete.Eof(); requete.Next())
        groupes.push_back(
            {{texte("TYPE_COMPTE_DETAILLE"), texte("CODE_COMPTE"), texte("TAUX_TVA"), texte("DF_TYPE_TVA"), Champ(requete, "ACHAT").AsInteger(),
                 Champ(requete, "MANUELLE").AsInteger() == 1, Champ(requete, "COLLECTEE").AsInteger() == 1},
                Champ(requete, "MONTANT").AsFloat(), Champ(requete, "MONTANT_CENTS").AsFloat(), Champ(requete, "BASE_HT").AsFloat(),
                Champ(requete, "BASE_CENTS").AsFloat()});
    requete.Close();
    return groupes;
}

void TMdDeclaTVA::SommerCases(TTranche Tranche, const QDate& DateDebut, const QDate& DateFin, TCases& Cases)
{
    const QDate depuis = Tranche == TTranche::AnterieurEncaissement ? LendemainAssujettissement() : SansLimite;
    const QString j = TrancheAnterieure(Tranche) ? QStringLiteral("J") : QString();
    // A group is tried against every filter and may add to several boxes.
    for (const TGroupeLignes& groupe : LireGroupes(Tranche, DateDebut, DateFin, depuis))
        for (const TFiltreCase& filtre : FiltresCases()) {
            // On the receipts basis box 01 comes from the receipts, not from the lines.
            if ((TrancheEncaissement(Tranche) && filtre.Requete == QStringLiteral("01")) || !FiltreAccepte(filtre, groupe.Attributs))
                continue;
            // A group of 100 adds 100 to a credit-minus-debit box and -100 to the others; the
            // bases below keep their own sign.
            const double valeur = filtre.Sens == TSens::CreditMoinsDebit ? groupe.Montant : -groupe.Montant;
            // For a taxed box the amount is the tax: case "08" in an earlier slice puts it in
            // CASE_08TJ and the base in CASE_08J.
            if (filtre.Taxee) {
                Cases[Colonne(filtre.Case + QStringLiteral("T"), j)] += valeur;
                Cases[Colonne(filtre.Case, j)] += groupe.Base;
            } else
                Cases[Colonne(filtre.Case, j)] += valeur;
            if (filtre.BaseDeductible)
                Cases[Colonne(filtre.Case, j + QStringLiteral("BH"))] += groupe.Base;
        }
}

double TMdDeclaTVA::SommeUnique(TSQuery& Requete, std::initializer_list<std::pair<const char*, QVariant>> Parametres)
{
    Rouvrir(Requete, Parametres);
    const double somme = Requete.Fields(0).AsFloat();
    Requete.Close();
    return somme;
}

void TMdDeclaTVA::AcomptesDebit(const QDate& DateDebut, const QDate& DateFin, TCases& Cases)
{
    // A deposit counts when it is validated, and leaves box 01 in the period of its invoice.
    Cases[QStringLiteral("CASE_01")] += SommeUnique(QrCase01Acpt, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}})
        - SommeUnique(QrCase01Acpt2, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}});
}

void TMdDeclaTVA::CalculCasesDebit(const QDate& DateDebut, const QDate& DateFin)
{
    const TReadGuard lecture(*QrRecette.Database());
    // Ecrire sets only the columns present in the map, so a box that no line reaches would
    // otherwise keep its former value.
    InitialiserCases();
    TCases cases;
    SommerCases(TTranche::Periode, DateDebut, DateFin, cases);
    SommerCases(TTranche::Anterieur, DateDebut, DateFin, cases);
    AcomptesDebit(DateDebut, DateFin, cases);
    // Rounded before DeriverLignes, so that the totals are built from the rounded boxes.
    for (const char* code : {"01", "2A", "03", "04", "05", "08", "08T", "09", "09T", "9B", "9BT", "10", "10T", "11", "11T", "14", "14T", "19", "20"})
        ArrondirCase(cases, QString::fromLatin1(code));
    // Box 17 is an information line of no total: its sums stay as they are, undeclared.
    for (const char* code : {"19", "20"})
        ArrondirBases(cases, QString::fromLatin1(code));
    // Assigned rather than added: whatever base the lines gave these two columns is dropped.
    for (const char* colonne : {"CASE_21BH", "CASE_21ABH"})
        cases[QString::fromLatin1(colonne)] = 0;
    DeriverLignes(cases);
    Ecrire(cases);
}

void TMdDeclaTVA::DeriverLignes(TCases& Cases)
{
    DeriverTotalTVABrute(Cases);
    // The previous return is looked up as the current ID less one, so the carried credit depends
    // on consecutive IDs. Below 2, box 22 is not set here.
    if (IdCourant() >= 2) {
        Rouvrir(QrCase22, {{"ID", IdCourant() - 1}});
        const auto precedent = [this](const char* Colonne) { return QrCase22.IsEmpty() ? 0 : Champ(QrCase22, Colonne).AsFloat(); };
        const double rembourse = Remboursement(IdCourant() - 1);
        // With 1200 in box 27, nothing in 27J and 500 refunded, 700 is carried; a refund of 1500
        // gives 0, not -300. This must precede the derivations below, which follow from the
        // deductible total.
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

// A return without a refund row counts as 0, leaving its credit whole.
double TMdDeclaTVA::Remboursement(int Id)
{
    Rouvrir(QrRechRbt, {{"ID", Id}});
    const double montant = QrRechRbt.IsEmpty() ? 0 : Champ(QrRechRbt, "MONTANT_REGLE").AsFloat();
    QrRechRbt.Close();
    return montant;
}

// Sets the fields of the current record without posting it; the caller keeps that step.
void TMdDeclaTVA::Ecrire(const TCases& Cases)
{
    for (auto colonne = Cases.cbegin(); colonne != Cases.cend(); ++colonne)
        TblDeclaTVA.FieldByName(colonne.key()).SetAsFloat(colonne.value());
}
