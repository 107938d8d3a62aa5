// The save of a payment of 15 invoices from the payment window's data module: the 15 receipt
// lines with their links, documents, allocation records and bank fees in one transaction, then the
// posting of each fee and line. Atelier Brenvo, liable to VAT, is paid by Durand SARL by cheque
// (a fixed fee of 1.50) on 10/03/2026 for FA-2026-00001 to FA-2026-00015 of 120.00 each. Between
// runs, untimed, the receipts, fees and postings go and the invoices are unpaid again; the module
// is made and its lines ticked. Cold: a new connection before each run; warm: as it stands.
#include "FacturesBench.h"
#include "Globales.h"
#include "Horloge.h"
#include "MNewEncaiss.h"
#include "OutilsDonnees.h"
#include "ReponsesBench.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using donnees::S;

namespace {

using Colonnes = std::vector<std::pair<QString, QVariant>>;

// The seeding, the postings, the ticking and the final check share this count, so changing it
// keeps them in step; the label's "15 factures" is plain text and must follow by hand.
constexpr int Factures = 15;

TFacturesBench* banc = nullptr;
TReponsesBench reponses;

// Each column name serves twice, in the column list and, with a colon in front, as the parameter
// its value is bound to: CODE gives "INSERT INTO T (CODE) VALUES (:CODE)". Names go into the SQL
// text as they are, while values are bound and need no quoting.
void Inserer(const QString& Table, const Colonnes& Valeurs)
{
    QStringList noms, marques;
    for (const auto& [nom, valeur] : Valeurs) {
        noms << nom;
        marques << QLatin1Char(':') + nom;
    }
    banc->Base().ExecSQL(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Table, noms.join(QStringLiteral(", ")), marques.join(QStringLiteral(", "))), Valeurs);
}

// The number is padded with zeros to five digits: 7 gives FA-2026-00007. Seeding, posting and
// payment get their keys here, so they name the same rows.
QString Numero(int n)
{
    return S("FA-2026-%1").arg(n, 5, 10, QLatin1Char('0'));
}

bool Preparer(TFacturesBench& f)
{
    if (!f.Ouvrir())
        return false;
    SetMessageHandler(&reponses);
    // The program's clock is held at 10 March 2026, 10:00, after the invoices' date of 1 March and
    // before their due date of 31 March, whatever day the benchmark runs.
    HorlogeProgramme = [] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); };
    f.parametres.entreprise->SetAssujettiTVA(true);
    f.parametres.entreprise->SetBanqueDefaut(S("BQ1"));
    f.parametres.generaux->SetDateEncaissement(true);
    f.parametres.entreprise->SetDateAssujettiTVA(QDateTime(QDate(2020, 1, 1), QTime()));
    Inserer(S("CLIENT"), {{S("CLI_CODE"), S("CL00001")}, {S("CLI_RAISOC"), S("Durand SARL")}, {S("CIVILITE"), 0}, {S("CLI_ADR_FACT"), 0}});
    Inserer(S("BANQUE"),
        {{S("RBA_NOM"), S("BQ1")}, {S("RBA_LIB"), S("Compte courant")}, {S("RBA_DEFAUT"), S("T")}, {S("CODE_COMPTA"), S("5121000000")},
            {S("JOURNAL"), S("BQ")}});
    Inserer(S("TYPE_PAIEMENT"), {{S("CODE"), S("CHQ")}, {S("LIBELLE"), S("Chèque")}, {S("PAIEMENT"), S("Chèque")}});
    Inserer(S("COMMISSION_BQE"),
        {{S("CODE"), S("CHQ")}, {S("COMM_FIXE"), S("T")}, {S("COMM_FIXE_MNT"), 1.5}, {S("COMM_FIXE_UNITE"), S("M")}, {S("COMM_VARIABLE"), S("F")}});
    // Each invoice gets one line carrying the same amounts as its header: 100.00 before tax plus
    // 20.00 of VAT makes 120.00.
    for (int n = 1; n <= Factures; ++n) {
        Inserer(S("FACTDEV"),
            {{S("DF_NUM"), Numero(n)}, {S("DF_TYPE"), S("FA")}, {S("ID_EXERCICE"), 1}, {S("DF_DATE"), QDate(2026, 3, 1).startOfDay()},
                {S("DF_DATE_ECHEANCE"), QDate(2026, 3, 31).startOfDay()}, {S("CLI_CODE"), S("CL00001")}, {S("CLI_RAISOC"), S("Durand SARL")},
                {S("DF_TYPE_REMISE"), S("A")}, {S("DF_REMISE"), 0.0}, {S("MNT_REMISE"), 0.0}, {S("DF_VALIDE"), S("T")}, {S("DF_REGLEE"), S("F")},
                {S("DF_ANNULEE"), S("F")}, {S("FACTURER_TTC"), S("F")}, {S("DF_DEBOURS"), S("F")}, {S("AVOIR_DEVIS"), S("T")},
                {S("ACPT_DV_FORC"), S("F")}, {S("NUM_ADHERENT"), 0}, {S("TRANSFERT_COMPTA"), S("F")}, {S("DF_MONTANT"), 100.0},
                {S("DF_MONTANT_TVA"), 20.0}, {S("DF_MONTANT_TTC"), 120.0}});
        Inserer(S("LIGNE_DF"),
            {{S("DF_NUM"), Numero(n)}, {S("DF_TYPE"), S("FA")}, {S("DF_LIG"), 1}, {S("DF_NB_LIG"), 1}, {S("ID_EXERCICE"), 1},
                {S("ART_DESIGNATION"), S("Pose")}, {S("TYPE_ART"), S("Services")}, {S("ART_QTE"), 1.0}, {S("ART_PU_HT"), 100.0}, {S("ART_PU"), 120.0},
                {S("DF_MNT_LIG_HT"), 100.0}, {S("DF_MNT_LIG"), 120.0}, {S("DF_TYPE_REMISE"), S("A")}, {S("DF_REMISE"), 0.0},
                {S("DF_TYPE_TVA"), S("03")}, {S("MNT_EP"), 0.0}, {S("MNT_A_ZERO"), S("F")}, {S("SERV_PERS"), S("F")},
                {S("CODE_COMPTA"), S("7060300000")}});
    }
    return true;
}

// The invoices unpaid again and posted as their validation posts them, the module made on the
// first and every line ticked.
std::unique_ptr<TMdNewEncaiss> Preparer15(bool Froide)
{
    TDatabase& base = banc->Base();
    if (Froide) {
        base.Close();
        base.Open();
    }
    // Whatever the previous run wrote is cleared first, so rows do not pile up from run to run and
    // the count made after the loop covers the last run alone.
    for (const char* table : {"RECETTE", "LIEN_FACT_RECETTE", "REC_A_IMPUTER", "REC_ECART", "ACHAT_DETAIL", "ACHAT", "TRANSFERT_COMPTA",
             "TRANSFERT_VENTES_ERREUR", "LIEN_FACT_ECR_COMPTA"})
        base.ExecSQL(S("DELETE FROM ") + QString::fromLatin1(table));
    // These flags return to their seeded values before the invoices are posted again below.
    base.ExecSQL(S("UPDATE FACTDEV SET DF_REGLEE = 'F', DF_DATE_REGLEE = NULL, RECETTE_ID = NULL, TRANSFERT_COMPTA = 'F'"));
    for (int n = 1; n <= Factures; ++n)
        base.ExecSQL(S("EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL(1, 'CL00001', :N, 'FA', 0, 0, 'F')"), {{S("N"), Numero(n)}});
    TDemandePaiement demande;
    demande.TypeDocument = S("FA");
    demande.CliCode = S("CL00001");
    demande.CliRaisoc = S("Durand SARL");
    demande.ModePaiement = S("CHQ");
    TDocumentPaiement document;
    document.DfNum = Numero(1);
    document.DfType = S("FA");
    document.CliCode = S("CL00001");
    document.DfDate = QDate(2026, 3, 1);
    auto md = std::make_unique<TMdNewEncaiss>(demande, document);
    md->Ouvrir();
    // The module was made on invoice 1, so ticking starts at the second line: 14 calls for 15
    // invoices.
    for (int k = 2; k <= Factures; ++k)
        md->CocherOperation(k, true);
    return md;
}

void Paiement(benchmark::State& state, bool Froide)
{
    bool enregistre = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto md = Preparer15(Froide);
        // Cleared once the setup is over, so a message raised while preparing is not blamed on the
        // save. The check after the loop therefore sees the last run's errors.
        reponses.erreur.clear();
        state.ResumeTiming();
        // The save stands on the left of && so that it still runs after an earlier failure; the
        // other way round, one refusal would skip every later save and time nothing.
        enregistre = md->Enregistrer() && enregistre;
    }
    state.SetLabel("objectif < 300 ms (paiement de 15 factures, frais et comptabilisation compris)");
    TQuery postees;
    postees.SetDatabase(&banc->Base());
    postees.SetSQL(S("SELECT COUNT(*) FROM RECETTE WHERE TRANSFERT_COMPTA = 'T'"));
    postees.Open();
    const int lignes = postees.Fields(0).AsInteger();
    // A save can return true and still leave receipts unposted, so the result, the error text and
    // the number of posted receipts must all agree before the timing counts.
    if (!enregistre || !reponses.erreur.isEmpty() || lignes != Factures)
        state.SkipWithError((S("paiement incomplet : %1 ligne(s) comptabilisée(s) %2").arg(lignes).arg(reponses.erreur)).toStdString().c_str());
}

// The iteration count is set here because the untimed setup is long: left to itself, the library
// repeats until enough timed work has accumulated, setting up again each time.
BENCHMARK_CAPTURE(Paiement, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(Paiement, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is built, so the variable must be
    // set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFacturesBench f;
    // Inserer and the benchmarks reach the database through this pointer, so it is set before the
    // launch; f lives until main returns, after the last run.
    banc = &f;
    const int code = LancerBenchmarks(argc, argv, [&] { return Preparer(f); });
    // The handler and the clock are global, so both are taken down before f and the application
    // are destroyed.
    SetMessageHandler(nullptr);
    HorlogeProgramme = nullptr;
    return code;
}
