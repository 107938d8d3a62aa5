#include "DetailCasesCA3.h"

#include "ClientDataSet.h"
#include "FiltresCases.h"
#include "MDeclaTVA.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

using donnees::Champ;
using donnees::Rouvrir;

namespace {

const QStringList CasesTaxees{
    QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("9B"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("14")};

struct TDetailEnCours {
    TClientDataSet& Detail;
    TDetailCase Resultat;

    void Ajouter(const TLigneDetail& Ligne, double Montant)
    {
        AjouterLigneDetail(Detail, Ligne);
        Resultat.Total += Montant;
        Resultat.Trouve = true;
    }
};

TLigneDetail Ligne(const TDataSet& Lignes)
{
    const auto texte = [&Lignes](const char* Nom) { return Champ(Lignes, Nom).AsString(); };
    const auto montant = [&Lignes](const char* Nom) { return Champ(Lignes, Nom).AsFloat(); };
    return {Champ(Lignes, "DATE_PIECE").AsDateTime().date(), texte("DF_NUM"), texte("CODE_COMPTE"), texte("NATURE"), montant("MONTANT_CREDIT"),
        montant("MONTANT_DEBIT"), montant("BASE_HT")};
}

// The first day an earlier line counts from on the receipts basis, as the computation takes it.
QDate DepuisEncaissement()
{
    const QDate assujetti = Entreprise ? Entreprise->WDateAssujettiTVA().date() : QDate();
    return assujetti.isValid() ? assujetti.addDays(1) : QDate();
}

// The lines of the box's queries in the slice: their base, or their amount in the box's sense.
void LignesDesRequetes(
    TMdDeclaTVA& Module, TDetailEnCours& Detail, const QString& Case, bool Base, TTranche Tranche, const QDate& DateDebut, const QDate& DateFin)
{
    const bool anterieur = TrancheAnterieure(Tranche);
    const QDate depuis = Tranche == TTranche::AnterieurEncaissement ? DepuisEncaissement() : QDate();
    for (const TFiltreCase& filtre : FiltresCases()) {
        // On the receipts basis box 01 comes from the receipts, not from the lines.
        if (filtre.Case != Case || (TrancheEncaissement(Tranche) && filtre.Requete == QStringLiteral("01")))
            continue;
        TSQuery& requete = Module.QrCase(QStringLiteral("QrCase") + filtre.Requete + SuffixeTranche(Tranche));
        if (anterieur)
            Rouvrir(requete, {{"DATE_DEBUT", DateDebut}});
        else
            Rouvrir(requete, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}});
        const double sens = filtre.Sens == TSens::CreditMoinsDebit ? 1 : -1;
        for (requete.First(); !requete.Eof(); requete.Next()) {
            if (depuis.isValid() && Champ(requete, "DATE_ECHEANCE").AsDateTime().date() < depuis)
                continue;
            const TLigneDetail ligne = Ligne(requete);
            Detail.Ajouter(ligne, Base ? ligne.BaseHT : sens * (ligne.Credit - ligne.Debit));
        }
        requete.Close();
    }
}

// Box 01 on the debits basis: the deposits validated in the period add their base, those of an
// invoice of the period validated before it take theirs off.
void AcomptesDebit(TMdDeclaTVA& Module, TDetailEnCours& Detail, const QDate& DateDebut, const QDate& DateFin)
{
    for (TSQuery* requete : {&Module.QrCase01AcptLignes, &Module.QrCase01Acpt2Lignes}) {
        const bool periode = requete == &Module.QrCase01AcptLignes;
        Rouvrir(*requete, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}});
        for (requete->First(); !requete->Eof(); requete->Next()) {
            TLigneDetail ligne = Ligne(*requete);
            ligne.Nature.clear();
            ligne.Credit = periode ? ligne.BaseHT : 0;
            ligne.Debit = periode ? 0 : ligne.BaseHT;
            Detail.Ajouter(ligne, periode ? ligne.BaseHT : -ligne.BaseHT);
        }
        requete->Close();
    }
}

// What the receipts-basis computation adds to the box besides the lines, a deposit already taxed
// shown by its tax and the base it takes off (Base: the box is the rate's base); a contribution
// of nothing is no line of its detail.
void PartsEncaissement(TMdDeclaTVA& Module, TDetailEnCours& Detail, const QString& Case, bool Base, const QDate& DateDebut, const QDate& DateFin)
{
    Module.ReleverCasesEncaissement(DateDebut, DateFin, [&](const TApportRecette& Apport) {
        if (Apport.Case != Case || Apport.Montant == 0)
            return;
        TLigneDetail ligne;
        ligne.DatePiece = Apport.Date;
        ligne.Piece = Apport.Document;
        ligne.Credit = Apport.Montant >= 0 ? Apport.Montant : 0;
        ligne.Debit = Apport.Montant < 0 ? -Apport.Montant : 0;
        ligne.BaseHT = Apport.Etape == TEtapeRecette::AcompteTaxe ? -Apport.BaseHT : 0;
        Detail.Ajouter(ligne, Base ? ligne.BaseHT : Apport.Montant);
    });
}

} // namespace

std::optional<TDetailCase> DetaillerCase(
    TMdDeclaTVA& Module, TClientDataSet& Detail, const QString& Code, bool Anterieur, const QDate& DateDebut, const QDate& DateFin)
{
    const bool encaissement = !ParamGeneraux || ParamGeneraux->WGestionTVA() != QStringLiteral("D");
    if (Code == QStringLiteral("7B") && !encaissement)
        return std::nullopt;
    ViderDetailRubrique(Detail);
    const bool taxe = Code.endsWith(QLatin1Char('T')) && CasesTaxees.contains(Code.chopped(1));
    const QString caseLignes = taxe ? Code.chopped(1) : Code;
    const bool base = CasesTaxees.contains(Code);
    TDetailEnCours detail{Detail, {}};
    if (base)
        detail.Resultat.Genre = TGenreDetail::Base;
    else if (taxe || Code == QStringLiteral("17") || Code == QStringLiteral("19") || Code == QStringLiteral("20"))
        detail.Resultat.Genre = TGenreDetail::Taxe;
    else if ((Code == QStringLiteral("01") && (encaissement || !Anterieur)) || Code == QStringLiteral("7B"))
        detail.Resultat.Genre = TGenreDetail::Encaissements;

    const TTranche tranche = encaissement ? (Anterieur ? TTranche::AnterieurEncaissement : TTranche::PeriodeEncaissement)
                                          : (Anterieur ? TTranche::Anterieur : TTranche::Periode);
    LignesDesRequetes(Module, detail, caseLignes, base, tranche, DateDebut, DateFin);
    if (!encaissement && Code == QStringLiteral("01") && !Anterieur)
        AcomptesDebit(Module, detail, DateDebut, DateFin);
    if (encaissement) {
        const QString taxeDeLaCase = caseLignes + (base || taxe ? QStringLiteral("T") : QString());
        PartsEncaissement(Module, detail, taxeDeLaCase + (Anterieur ? QStringLiteral("J") : QString()), base, DateDebut, DateFin);
    }
    Detail.First();
    return detail.Resultat;
}
