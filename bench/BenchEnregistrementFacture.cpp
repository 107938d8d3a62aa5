// The save of a 200-line invoice from its entry screen: a new one, numbered and written with its
// lines, and a stored one whose one line changed, written again over its 200 stored lines; each
// cold (a connection just made, the data module made anew) and warm. Between two runs the
// invoice is put back as it was, untimed. On a database made from the scripts in a HOME of its
// own, offscreen.
#include "EvenementsCoupes.h"
#include "FacturesBench.h"
#include "Globales.h"
#include "Horloge.h"
#include "Messages.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The invoice's lines: a tenth of them in the smoke run, whose growth check takes ten times that.
const int Lignes = Volume(200, 20);

// A save that goes through asks nothing and says nothing: any message is counted.
struct Silence : MessageHandler {
    int messages = 0;
    bool MessageDlgInfo(const QString&) override { return ++messages, true; }
    bool MessageDlgErreur(const QString&) override { return ++messages, true; }
    bool MessageDlgInfoAsk(const QString&, const QString&, const QString&, const QString&) override { return ++messages, false; }
    int MessageDlgInfoAsk_3Btn(const QString&, const QString&, const QString&, const QString&) override { return ++messages, 2; }
    bool MessageConfValidationTVA() override { return ++messages, false; }
    void ShowMessage(const QString&) override { ++messages; }
};

enum class Facture { Nouvelle, Modifiee };

struct Bench : TFacturesBench {
    Silence silence;

    bool Ouvrir()
    {
        if (!TFacturesBench::Ouvrir())
            return false;
        TDatabase& db = Base();
        db.ExecSQL(QStringLiteral("INSERT INTO PREFIXE (ID, PREF_FACT) VALUES (1, 'FA-AAAA-')"));
        db.ExecSQL(QStringLiteral("INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC, COD_CIV) VALUES ('CL00001', 'Durand', 'PP')"));
        // A new document takes the date of the day, as the user set it, rather than asking it.
        HorlogeProgramme = [] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); };
        parametres.generaux->SetDateFacture(true);
        SetMessageHandler(&silence);
        return true;
    }

    void Reconnecter()
    {
        MdFactures = nullptr;
        md.reset();
        Base().Close();
        Base().Open();
        md = std::make_unique<TMdFactures>();
        MdFactures = md.get();
    }

    // The stored invoice of 200 lines at 20 % and 5.5 %, for the save of a modified one.
    void Stocker()
    {
        Base().ExecSQL(QStringLiteral(
            "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, DF_DATE_ECHEANCE, CLI_CODE, CLI_RAISOC, COD_CIV, DF_TYPE_REMISE, "
            "DF_REMISE, MNT_REMISE, FACTURER_TTC, DF_DEBOURS, DF_REGLEE, DF_ANNULEE, DF_VALIDE, AVOIR_DEVIS, ACPT_DV_FORC, DF_ACOMPTE, "
            "TRANSFERT_COMPTA, NUM_ADHERENT) VALUES ('FA-2026-00001', 'FA', 1, '2026-03-10', '2026-04-10', 'CL00001', 'Durand', 'PP', 'A', 0, 0, "
            "'F', 'F', 'F', 'F', 'F', 'T', 'F', 0, 'F', 0)"));
        Base().ExecSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %1) DO BEGIN "
            "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_DESIGNATION, TYPE_ART, ART_QTE, ART_PU_HT, ART_PU, "
            "DF_MNT_LIG_HT, DF_MNT_LIG, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA, MNT_EP, SERV_PERS, MNT_A_ZERO) "
            "VALUES ('FA-2026-00001', 'FA', :I, :I, 1, 'Ligne ' || :I, 'Services', 2, 10, IIF(MOD(:I, 2) = 0, 12, 10.55), 20, "
            "IIF(MOD(:I, 2) = 0, 24, 21.1), 'A', 0, IIF(MOD(:I, 2) = 0, '03', '01'), 0, 'F', 'F'); "
            "I = :I + 1; END END")
                           .arg(Lignes));
        Base().ExecSQL(QStringLiteral("EXECUTE PROCEDURE MAJ_MONTANT"));
    }

    void Vider()
    {
        for (const char* table : {"LIGNE_DF", "FACTOPT", "FACTDEV"})
            Base().ExecSQL(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    // The invoice on the entry screen, as the user leaves it before the save.
    void Preparer(Facture Cas)
    {
        Vider();
        if (Cas == Facture::Modifiee) {
            Stocker();
            OuvrirDocument(QStringLiteral("FA-2026-00001"));
            md->TblFactures.Edit();
            TClientDataSet& l = md->CdsLigFactAff;
            const TEvenementCoupe avant(l.BeforePost);
            const TValidateursCoupes quantite(l, {"ARt_QTE"});
            l.Edit();
            l.FieldByName(QStringLiteral("ARt_QTE")).SetAsFloat(3);
            l.Post();
            return;
        }
        OuvrirDocument(QStringLiteral("FA-2026-00001"));
        md->TblFactures.Append();
        for (const char* date : {"DF_DATE", "DF_DATE_ECHEANCE"})
            md->TblFactures.FieldByName(QString::fromLatin1(date)).SetAsDateTime(QDateTime(QDate(2026, 3, 10), QTime()));
        md->TblFactures.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL00001"));
        md->TblFactures.FieldByName(QStringLiteral("CLI_RAISOC")).SetAsString(QStringLiteral("Durand"));
        md->TblFactures.FieldByName(QStringLiteral("COD_CIV")).SetAsString(QStringLiteral("PP"));
        TClientDataSet& l = md->CdsLigFactAff;
        const TEvenementCoupe avant(l.BeforePost);
        const TEvenementCoupe nouvelle(l.OnNewRecord);
        const TEvenementCoupe insere(l.AfterInsert);
        const TEvenementCoupe apres(l.AfterPost);
        const TValidateursCoupes regles(l, {"ART_CODE", "ARt_QTE", "ART_PU_HT", "ART_PU", "DF_TYPE_REMISE", "DF_TYPE_TVA", "TYPE_ART", "TAR_ID"});
        for (int i = 1; i <= Lignes; ++i) {
            l.Append();
            const bool pair = i % 2 == 0;
            for (const auto& [nom, valeur] : std::initializer_list<std::pair<const char*, QVariant>>{{"DF_NUM", NumTemporaire}, {"DF_TYPE", "FA"},
                     {"DF_LIG", i}, {"DF_NB_LIG", i}, {"ID_EXERCICE", 1}, {"ART_DESIGNATION", QStringLiteral("Ligne %1").arg(i)},
                     {"TYPE_ART", "Services"}, {"ARt_QTE", 2.0}, {"ART_PU_HT", 10.0}, {"ART_PU", pair ? 12.0 : 10.55}, {"DF_MNT_LIG_HT", 20.0},
                     {"DF_MNT_LIG", pair ? 24.0 : 21.1}, {"DF_TYPE_REMISE", "A"}, {"DF_REMISE", 0.0}, {"DF_TYPE_TVA", pair ? "03" : "01"},
                     {"MNT_EP", 0.0}, {"SERV_PERS", "F"}, {"MNT_A_ZERO", "F"}})
                l.FieldByName(QString::fromLatin1(nom)).SetValue(valeur);
            l.Post();
        }
    }
};

Bench* bench = nullptr;

void Enregistrement(benchmark::State& state, Facture Cas, bool Froide)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (Froide)
            bench->Reconnecter();
        bench->Preparer(Cas);
        state.ResumeTiming();
        bench->md->EnregistrerDocument();
    }
    state.SetLabel("objectif < 200 ms (facture de 200 lignes)");
    TSQuery q;
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF L JOIN FACTDEV F ON F.DF_NUM = L.DF_NUM AND F.DF_TYPE = L.DF_TYPE "
                            "WHERE F.DF_NUM = 'FA-2026-00001' AND F.DF_MONTANT > 0"));
    q.Open();
    if (q.Fields(0).AsInteger() != Lignes || bench->silence.messages != 0)
        state.SkipWithError("enregistrement incomplet");
}

BENCHMARK_CAPTURE(Enregistrement, nouvelle_froide, Facture::Nouvelle, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Enregistrement, nouvelle_chaude, Facture::Nouvelle, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Enregistrement, modifiee_froide, Facture::Modifiee, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Enregistrement, modifiee_chaude, Facture::Modifiee, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench b;
    bench = &b;
    return LancerBenchmarks(argc, argv, [&] { return b.Ouvrir(); });
}
