/*
 * Works out the boxes of a VAT return on the receipts basis, from what was received in the period
 * and before it. Receipts and deposits are first read whole into containers keyed by document
 * number; the passes then match invoices, deposits and credit notes against them and hand each
 * amount to a callback, which adds it to its box and may also report it. CdsFactures is the memory
 * the passes share: which documents were met and whether they count as settled. It must be cleared
 * before the period pass and kept for the earlier one, so the order of the calls matters.
 */
#include "MDeclaTVA.h"

#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <algorithm>

using donnees::Champ;
using donnees::Rouvrir;

namespace {

// The same text is the DF_REGLEE value of a settled deposit and the state CdsFactures keeps for a
// settled document, so a change here touches both uses.
const QString Regle = QStringLiteral("T");
const QString NonRegle = QStringLiteral("F");

QString Document(const TDataSet& DataSet)
{
    return Champ(DataSet, "DF_NUM").AsString();
}

// Each row of the dataset, read again with those parameters.
template <class Action> void PourChaque(TSQuery& Requete, std::initializer_list<std::pair<const char*, QVariant>> Parametres, Action action)
{
    // Actions read their fields from this same query, so they run while it is open and must leave
    // its position alone, or rows would be skipped.
    Rouvrir(Requete, Parametres);
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        action();
    Requete.Close();
}

// What a stage read for that document, nothing when it read none.
template <class Valeur> const Valeur& Lu(const QHash<QString, Valeur>& Lus, const QString& Document)
{
    // A static empty value lets the function return a reference even for an unknown document: an
    // empty list to loop over, or the pair 0 and false. A reference to a found value points into
    // the container and holds as long as that container is not modified.
    static const Valeur aucun{};
    const auto trouve = Lus.constFind(Document);
    return trouve == Lus.cend() ? aucun : trouve.value();
}

} // namespace

// Groups the rows by document and keeps the query's order within each one. The container is
// emptied first, so a second calculation does not add to the first.
void TMdDeclaTVA::LireRecettes(TSQuery& Requete, std::initializer_list<std::pair<const char*, QVariant>> Parametres, TRecettes& Recettes)
{
    Recettes.clear();
    PourChaque(Requete, Parametres, [&] {
        Recettes[Document(Requete)].push_back(
            {Champ(Requete, "TYPE_DF").AsString(), Champ(Requete, "RC_DATE").AsDateTime().date(), Champ(Requete, "RC_MONTANT_HT").AsFloat(),
                Champ(Requete, "RC_MONTANT_TVA").AsFloat(), Champ(Requete, "DECLARABLE").AsInteger() == 1, Champ(Requete, "RC_NATURE").AsString()});
    });
}

// Gives one amount per document with its declarable flag. Rows of the same document are not added
// up: insert replaces, so the last one stays.
QHash<QString, std::pair<double, bool>> TMdDeclaTVA::LireSommesDocuments(
    TSQuery& Requete, std::initializer_list<std::pair<const char*, QVariant>> Parametres)
{
    QHash<QString, std::pair<double, bool>> sommes;
    PourChaque(Requete, Parametres, [&] {
        sommes.insert(Document(Requete), {Champ(Requete, "MONTANT").AsFloat(), Champ(Requete, "DECLARABLE").AsInteger() == 1});
    });
    return sommes;
}

// Loads what RecettesDeLaPeriode looks up. The earlier pass also relies on facturesReglees_ and
// acomptes_ from here, so this must run before RecettesAnterieures too.
void TMdDeclaTVA::LireRecettes(const QDate& DateDebut, const QDate& DateFin, int Id)
{
    LireRecettes(QrRecette, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}, {"ID", Id}}, recettesPeriode_);
    LireRecettes(QrRecette2, {{"DATE_DEBUT", DateDebut}, {"ID", Id}}, recettesAcomptesAnterieures_);
    facturesReglees_.clear();
    PourChaque(QrRechFact, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}},
        [&] { facturesReglees_.insert(Document(QrRechFact), Champ(QrRechFact, "DF_DATE_REGLEE").AsDateTime().date()); });
    acomptes_.clear();
    acomptesReglesParFacture_.clear();
    PourChaque(QrRechAcompte3, {}, [&] {
        acomptes_.push_back({Document(QrRechAcompte3), Champ(QrRechAcompte3, "DF_FACT_ASS").AsString(),
            Champ(QrRechAcompte3, "DF_TYPE_TVA").AsString(), Champ(QrRechAcompte3, "DF_REGLEE").AsString() == Regle,
            Champ(QrRechAcompte3, "DF_MONTANT_SOUMIS_TVA").AsFloat(), Champ(QrRechAcompte3, "DF_MONTANT_TVA").AsFloat(),
            Champ(QrRechAcompte3, "DF_MONTANT_NON_SOUMIS_TVA").AsFloat(), Champ(QrRechAcompte3, "DF_DATE_ACT").AsDateTime().date()});
        // Settled deposits are also indexed by their invoice, so that the walk over invoices finds
        // them directly; acomptes_ keeps the unsettled ones as well, for the loops over deposits.
        if (acomptes_.back().Reglee)
            acomptesReglesParFacture_[acomptes_.back().Facture].push_back(acomptes_.back());
    });
    nonTaxeesPeriode_ = LireSommesDocuments(QrCase05E_Fact, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}, {"ID", Id}});
}

// Loads the receipts of the earlier pass and of the 7BJ regularisation, then the deposits already
// taxed that CasesEncaissement takes off the rates.
void TMdDeclaTVA::LireRecettesAnterieures(const QDate& DateDebut, const QDate& DateFin, int Id)
{
    LireRecettes(QrRecetteJ, {{"DATE_DEBUT", DateDebut}, {"ID", Id}}, recettesAnterieures_);
    LireRecettes(QrRecette4, {{"ID", Id}}, recettesAcomptesSansTva_);
    acomptesFacturesReglees_.clear();
    PourChaque(QrRechAcompte4, {}, [&] {
        acomptesFacturesReglees_[Champ(QrRechAcompte4, "DF_FACT_ASS").AsString()].push_back(
            {Document(QrRechAcompte4), Champ(QrRechAcompte4, "DF_DATE_REGLEE").AsDateTime().date()});
    });
    nonTaxeesAnterieures_ = LireSommesDocuments(QrCase05EJ_Fact, {{"DATE_DEBUT", DateDebut}, {"ID", Id}});
    LireAcomptesTaxes(DateDebut, DateFin);
}

// With a valid Au the settlement must be dated that day or before; with an empty date, being
// listed in facturesReglees_ is enough.
bool TMdDeclaTVA::FactureReglee(const QString& Document, const QDate& Au) const
{
    const auto reglee = facturesReglees_.constFind(Document);
    return reglee != facturesReglees_.cend() && (!Au.isValid() || reglee.value() <= Au);
}

// Runs four passes in a fixed order: invoices with their settled deposits, deposits left over,
// earlier receipts of deposits, credit notes on deposits. The first fills CdsFactures; the second
// reads it to skip deposits already counted, the third to keep to the invoices met.
void TMdDeclaTVA::RecettesDeLaPeriode(const QDate& DateDebut, const QDate& DateFin, const TApportsRecettes& Apport)
{
    const QString ventes = QStringLiteral("01");
    const QString nonTaxees = QStringLiteral("05");
    const auto apport = [&](const QString& Case, TEtapeRecette Etape, const QString& Piece, const TRecetteLue& Recette, double Montant,
                            const QDate& DateActe = {}) {
        Apport({Case, Etape, Piece, Recette.Type, Recette.Date, DateActe, Montant, Recette.Nature, arrondi(Recette.Ht, 2)});
    };
    PourChaque(QrCase01E, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}}, [&] {
        const QString facture = Document(QrCase01E);
        for (const TRecetteLue& recette : Lu(recettesPeriode_, facture)) {
            // The state is fixed at the first receipt: settled when the settlement is dated no
            // later than DateFin. It is recorded whatever the receipt's type, so a type other than
            // FA or AV adds nothing to 01 but still lets the deposits below be handled.
            if (!CdsFactures.contains(facture))
                CdsFactures.insert(facture, FactureReglee(facture, DateFin) ? Regle : NonRegle);
            if (recette.Type == QStringLiteral("FA") || recette.Type == QStringLiteral("AV"))
                apport(ventes, TEtapeRecette::Recette, facture, recette, arrondi(recette.Ht, 2));
        }
        for (const TAcompteLu& acompte : Lu(acomptesReglesParFacture_, facture))
            for (const TRecetteLue& recette : Lu(recettesPeriode_, acompte.Numero)) {
                // Deposits of an invoice not registered in CdsFactures are left to the loop over
                // acomptes_ further down.
                if (!CdsFactures.contains(facture) || !recette.Declarable)
                    continue;
                const double ht = arrondi(recette.Ht, 2);
                const auto versCase = [&](const QString& Case, double Montant) {
                    apport(Case, TEtapeRecette::AcompteFacture, acompte.Numero, recette, Montant, acompte.DateActe);
                };
                // Once the invoice is settled the whole deposit counts as sales in 01. Before
                // that, a deposit with no taxable part, or a receipt without VAT, goes whole to
                // 05.
                if (CdsFactures.value(facture) == Regle)
                    versCase(ventes, ht);
                else if (acompte.Soumis <= 0 || recette.Tva <= 0)
                    versCase(nonTaxees, ht);
                else {
                    // The taxable part net of its VAT: Soumis 120 and Tva 20 give 100. A receipt
                    // of 100 then goes whole to 01; with NonSoumis 50, a receipt of 150 gives 100
                    // to 01 and 50 to 05.
                    const double taxee = arrondi(acompte.Soumis - acompte.Tva, 2);
                    if (taxee == ht)
                        versCase(ventes, ht);
                    else {
                        versCase(ventes, std::min(taxee, ht));
                        versCase(nonTaxees, std::min(arrondi(acompte.NonSoumis, 2), ht));
                    }
                }
                // Marks the deposit as counted. Without this, the next loop would find the same
                // receipt and enter it a second time.
                if (!CdsFactures.contains(acompte.Numero))
                    CdsFactures.insert(acompte.Numero, Regle);
            }
        // The receipts entered 01 whole, so the untaxed amount of the invoice is withdrawn from it
        // as a negative contribution. An invoice with no such amount yields 0 and false, and
        // nothing is sent.
        const std::pair<double, bool>& nonTaxeesFacture = Lu(nonTaxeesPeriode_, facture);
        if (nonTaxeesFacture.second)
            Apport({ventes, TEtapeRecette::NonTaxeeFacture, facture, QString(), QDate(), QDate(), -nonTaxeesFacture.first, QString(), 0});
    });

    // Deposits paid in the period whose invoice has no receipt in it.
    for (const TAcompteLu& acompte : acomptes_)
        for (const TRecetteLue& recette : Lu(recettesPeriode_, acompte.Numero)) {
            if (CdsFactures.contains(acompte.Numero) || !recette.Declarable)
                continue;
            if (recette.Tva > 0) {
                // The split uses the deposit's own amounts, provided the receipt covers them:
                // NonSoumis 50, Soumis 120 and Tva 20 need a receipt of at least 150, then send
                // 100 to 01 and 50 to 05.
                if (arrondi(acompte.NonSoumis + acompte.Soumis - acompte.Tva, 2) <= arrondi(recette.Ht, 2)) {
                    apport(ventes, TEtapeRecette::Acompte, acompte.Numero, recette, arrondi(acompte.Soumis - acompte.Tva, 2), acompte.DateActe);
                    apport(nonTaxees, TEtapeRecette::Acompte, acompte.Numero, recette, arrondi(acompte.NonSoumis, 2), acompte.DateActe);
                }
            } else
                apport(nonTaxees, TEtapeRecette::Acompte, acompte.Numero, recette, arrondi(recette.Ht, 2), acompte.DateActe);
        }

    // Earlier receipts of the deposits of a settled invoice met here: the regularisation 7B.
    for (const TAcompteLu& acompte : acomptes_) {
        // The empty date accepts a settlement later than DateFin, so an invoice marked unsettled
        // in the first pass can still get through; the test on NonRegle below deals with that
        // case.
        if (!CdsFactures.contains(acompte.Facture) || !FactureReglee(acompte.Facture, QDate()))
            continue;
        for (const TRecetteLue& recette : Lu(recettesAcomptesAnterieures_, acompte.Numero)) {
            const bool sansTva = recette.Tva == 0;
            double montant = 0;
            // For an invoice not settled by DateFin, a declarable receipt without VAT counts and
            // others give 0. For a settled one, a receipt without VAT counts whole and a taxed one
            // gives the untaxed part of its deposit.
            if (CdsFactures.value(acompte.Facture) == NonRegle) {
                if (recette.Declarable && sansTva)
                    montant = arrondi(recette.Ht, 2);
            } else
                montant = sansTva ? arrondi(recette.Ht, 2) : arrondi(acompte.NonSoumis, 2);
            // The same amount goes to 01 and to 7B, so the two contributions must stay equal. A
            // zero amount is still passed on, and a reader of the contributions will see it.
            apport(ventes, TEtapeRecette::AcompteAnterieur, acompte.Numero, recette, montant, acompte.DateActe);
            apport(QStringLiteral("7B"), TEtapeRecette::AcompteAnterieur, acompte.Numero, recette, montant, acompte.DateActe);
        }
    }

    // Credit notes on deposits settled in the period.
    PourChaque(QrRechAA, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}}, [&] {
        const QString avoir = Document(QrRechAA);
        // VAT is compared with zero rather than tested as positive, so a credit note with a
        // negative VAT amount is still classed as taxed.
        for (const TRecetteLue& recette : Lu(recettesPeriode_, avoir))
            if (recette.Declarable)
                apport(recette.Tva != 0 ? ventes : nonTaxees, TEtapeRecette::AvoirAcompte, avoir, recette, arrondi(recette.Ht, 2));
    });
}

// Replays the period pass alone for a caller that wants its contributions, without summing boxes.
// CdsFactures is cleared first, since states left by a former run would hide deposits and keep old
// settlements.
void TMdDeclaTVA::VisiterRecettesPeriode(int Id, const QDate& DateDebut, const QDate& DateFin, const TApportsRecettes& Apport)
{
    const TReadGuard lecture(*QrRecette.Database());
    CdsFactures.clear();
    LireRecettes(DateDebut, DateFin, Id);
    RecettesDeLaPeriode(DateDebut, DateFin, Apport);
}

// Carries on with the CdsFactures left by RecettesDeLaPeriode: an invoice met in the period keeps
// its state, and a deposit counted there is skipped here. Clearing it in between would count such
// deposits again.
void TMdDeclaTVA::RecettesAnterieures(const QDate& DateDebut, const TApportsRecettes& Apport)
{
    const QString ventes = QStringLiteral("01J");
    const QString nonTaxees = QStringLiteral("05J");
    const auto apport = [&](const QString& Case, TEtapeRecette Etape, const QString& Piece, const TRecetteLue& Recette, const QDate& DateActe = {}) {
        const double ht = arrondi(Recette.Ht, 2);
        Apport({Case, Etape, Piece, Recette.Type, Recette.Date, DateActe, ht, Recette.Nature, ht});
    };
    PourChaque(QrCase01EJ, {{"DATE_DEBUT", DateDebut}}, [&] {
        const QString facture = Document(QrCase01EJ);
        for (const TRecetteLue& recette : Lu(recettesAnterieures_, facture)) {
            // Registered before Declarable is tested, so an invoice whose receipts add nothing
            // here is still known when CasesEncaissement takes off the deposits already taxed.
            if (!CdsFactures.contains(facture))
                CdsFactures.insert(facture, FactureReglee(facture, QDate()) ? Regle : NonRegle);
            if (recette.Declarable && (recette.Type == QStringLiteral("FA") || recette.Type == QStringLiteral("AV")))
                apport(ventes, TEtapeRecette::Recette, facture, recette);
        }
        const std::pair<double, bool>& nonTaxeesFacture = Lu(nonTaxeesAnterieures_, facture);
        if (nonTaxeesFacture.second)
            Apport({ventes, TEtapeRecette::NonTaxeeFacture, facture, QString(), QDate(), QDate(), -nonTaxeesFacture.first, QString(), 0});
    });

    // Deposits count when received after the liability date; the day itself is excluded, and
    // without a known date all of them pass.
    for (const TAcompteLu& acompte : acomptes_)
        for (const TRecetteLue& recette : Lu(recettesAnterieures_, acompte.Numero))
            if (!CdsFactures.contains(acompte.Numero) && ApresAssujettissement(recette.Date) && recette.Declarable)
                apport(recette.Tva > 0 ? ventes : nonTaxees, TEtapeRecette::Acompte, acompte.Numero, recette, acompte.DateActe);

    PourChaque(QrRechAA2, {{"DATE_DEBUT", DateDebut}}, [&] {
        const QString avoir = Document(QrRechAA2);
        for (const TRecetteLue& recette : Lu(recettesAnterieures_, avoir))
            if (ApresAssujettissement(recette.Date) && recette.Declarable)
                apport(recette.Tva != 0 ? ventes : nonTaxees, TEtapeRecette::AvoirAcompte, avoir, recette);
    });
}

// Feeds 7BJ with the untaxed receipts of deposits whose invoice was settled after the liability
// date. It uses containers filled by LireRecettesAnterieures and does not consult CdsFactures.
void TMdDeclaTVA::RegularisationAnterieure(const QDate& DateDebut, const TApportsRecettes& Apport)
{
    PourChaque(QrCase05EJ_Acpt, {{"DATE_DEBUT", DateDebut}}, [&] {
        for (const auto& [acompte, factureReglee] : Lu(acomptesFacturesReglees_, Document(QrCase05EJ_Acpt))) {
            if (!ApresAssujettissement(factureReglee))
                continue;
            for (const TRecetteLue& recette : Lu(recettesAcomptesSansTva_, acompte))
                if (recette.Declarable) {
                    const double ht = arrondi(recette.Ht, 2);
                    Apport({QStringLiteral("7BJ"), TEtapeRecette::AcompteAnterieur, acompte, recette.Type, recette.Date, QDate(), ht, recette.Nature,
                        ht});
                }
        }
    });
}

// Builds the boxes without writing them. Both loads come before the passes, the period pass before
// the earlier one, and both before the removal of taxed deposits, which needs the full list of
// invoices met. Releve may be empty; otherwise it receives each contribution made through the
// callback, but not the sums SommerCases adds.
TCases TMdDeclaTVA::CasesEncaissement(const QDate& DateDebut, const QDate& DateFin, const TApportsRecettes& Releve)
{
    CdsFactures.clear();
    const int id = IdCourant();
    LireRecettes(DateDebut, DateFin, id);
    LireRecettesAnterieures(DateDebut, DateFin, id);
    TCases cases;
    // The box is created at zero on its first contribution, then accumulates: Case 05J adds to
    // CASE_05J.
    const TApportsRecettes apport = [&](const TApportRecette& Apport) {
        cases[QStringLiteral("CASE_") + Apport.Case] += Apport.Montant;
        if (Releve)
            Releve(Apport);
    };
    RecettesDeLaPeriode(DateDebut, DateFin, apport);
    RecettesAnterieures(DateDebut, apport);
    ArrondirCase(cases, QStringLiteral("01"));

    const QHash<QString, QStringList> codesAcomptes{{QStringLiteral("08"), {QStringLiteral("03")}}, {QStringLiteral("09"), {QStringLiteral("01")}},
        {QStringLiteral("9B"), {QStringLiteral("02")}}, {QStringLiteral("10"), {QStringLiteral("13")}},
        {QStringLiteral("11"), {QStringLiteral("14")}}, {QStringLiteral("14"), {QStringLiteral("04"), QStringLiteral("05")}}};
    SommerCases(TTranche::PeriodeEncaissement, DateDebut, DateFin, cases);
    SommerCases(TTranche::AnterieurEncaissement, DateDebut, DateFin, cases);
    for (const TFiltreCase& filtre : FiltresCases())
        // Deposits taxed at their receipt before the period leave the rate of their invoice.
        if (filtre.Taxee && filtre.Requete == filtre.Case) {
            // A box missing from the table gets an empty list of codes, so nothing is removed from
            // it. The test on Requete above keeps a box with several filters from losing its
            // deposits once per filter.
            const QStringList& codes = codesAcomptes[filtre.Case];
            for (const TAcompteTaxe& acompte : acomptesTaxes_)
                if (codes.contains(acompte.Code) && CdsFactures.contains(acompte.Facture)) {
                    // Base and VAT are withdrawn together: for box 08, a deposit of code 03 with
                    // 500 net and 100 VAT takes 500 off CASE_08 and 100 off CASE_08T.
                    apport(
                        {filtre.Case, TEtapeRecette::AcompteTaxe, acompte.Facture, QString(), QDate(), QDate(), -acompte.Ht, QString(), acompte.Ht});
                    apport({filtre.Case + QStringLiteral("T"), TEtapeRecette::AcompteTaxe, acompte.Facture, QString(), QDate(), QDate(), -acompte.Tva,
                        QString(), acompte.Ht});
                }
        }
    RegularisationAnterieure(DateDebut, apport);
    // Must follow RegularisationAnterieure, which supplies the 7BJ part of this sum.
    cases[QStringLiteral("CASE_7BA")] = cases.value(QStringLiteral("CASE_7B")) + cases.value(QStringLiteral("CASE_7BJ"));
    // Rounding waits until the contributions and withdrawals are in, so that it applies to the
    // totals and not to partial sums.
    for (const char* code : {"2A", "03", "04", "05", "08", "08T", "09", "09T", "9B", "10", "10T", "11", "11T", "14", "14T", "17", "19", "20"})
        ArrondirCase(cases, QString::fromLatin1(code));
    ArrondirCase(cases, QStringLiteral("9BT"), 3);
    return cases;
}

// Computes and writes the boxes under a single read guard. The derived lines come after the
// roundings because they are built from the boxes as they stand in cases.
void TMdDeclaTVA::CalculCasesEncaissement(const QDate& DateDebut, const QDate& DateFin)
{
    const TReadGuard lecture(*QrRecette.Database());
    InitialiserCases();
    TCases cases = CasesEncaissement(DateDebut, DateFin, nullptr);
    for (const char* code : {"19", "20"})
        ArrondirBases(cases, QString::fromLatin1(code));
    // These columns are set to zero before DeriverLignes, so they exist with a known value when
    // the lines are derived and written.
    for (const char* colonne : {"CASE_21BH", "CASE_21JBH", "CASE_21ABH"})
        cases[QString::fromLatin1(colonne)] = 0;
    DeriverLignes(cases);
    Ecrire(cases);
}

// Runs the same calculation as the return but drops the totals: the caller gets the contributions
// through Releve and no box is written.
void TMdDeclaTVA::ReleverCasesEncaissement(const QDate& DateDebut, const QDate& DateFin, const TApportsRecettes& Releve)
{
    const TReadGuard lecture(*QrRecette.Database());
    CasesEncaissement(DateDebut, DateFin, Releve);
}
