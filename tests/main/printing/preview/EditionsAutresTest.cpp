/*
 * Checks the previews of the reports other than sales documents: the PDF name made from a code and
 * its values, which codes can export, how often a report is prepared, and what an export leaves on
 * disk. EditionAutre finds the entry of a code, and DefinirConstructionPDF attaches a builder that
 * the preview's PDF button then runs with the stored values. Without a builder, a code exports
 * only if its entry allows the layout shown to be used. Builders and the page count are global, so
 * the fixture clears them around each test.
 */
#include "EditionsAutres.h"
#include "FEditionOther.h"
#include "Globales.h"
#include "ImpressionQt.h"
#include "ModalDriver.h"
#include "ParametersFixture.h"
#include "Poppler.h"
#include "RapportSimple.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

struct EditionsAutres : ParametersFixture {
    void SetUp() override
    {
        ParametersFixture::SetUp();
        // The trailing slash is required, since file names are appended to this path as they
        // stand.
        resultats = home.path() + QStringLiteral("/Résultats/");
        Chemins->SetChemResultat(resultats);
        NombrePagesDocument = 0;
    }
    void TearDown() override
    {
        // These are the two codes the tests give a builder to, and an empty function takes it
        // away. One left behind would make the code exportable and break the test that goes
        // through the whole table.
        for (const char* code : {"HC", "AS"})
            DefinirConstructionPDF(QLatin1String(code), {});
        NombrePagesDocument = 0;
        ParametersFixture::TearDown();
    }

    // The period is the year 2024, which appears in names as 01012024 and 31122024.
    static TValeursEdition valeurs(const char* Code, const QString& Reference = {})
    {
        TValeursEdition v;
        v.Code = QLatin1String(Code);
        v.Reference = Reference;
        v.DateDebut = QDate(2024, 1, 1);
        v.DateFin = QDate(2024, 12, 31);
        return v;
    }
    QString nom(const TValeursEdition& v) const
    {
        const TEditionAutre* e = EditionAutre(v.Code);
        // An unknown code gives a marker instead of a null dereference, so that it can have a row
        // in the table of cases like the others.
        return e != nullptr ? NomFichierEdition(*e, v, resultats) : QStringLiteral("<absent>");
    }
    // Puts a file with known content in place, to show later whether it was replaced. It returns
    // void because ASSERT_TRUE needs that.
    void fichier(const QString& Nom)
    {
        QDir().mkpath(resultats);
        QFile f(resultats + Nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancien");
    }
    QByteArray contenu(const QString& Nom) const
    {
        QFile f(resultats + Nom);
        // A missing file reads as empty, which still differs from the "ancien" written by fichier.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString genere(const QString& Nom) const
    {
        return QStringLiteral("La génération du fichier ") + resultats + Nom + QStringLiteral(" a été effectué");
    }

    // The preview open on the report; the user clicks the PDF button when it is enabled, then
    // closes the window. Whether the button was enabled.
    static bool exporterDepuis(const std::function<void()>& Entree)
    {
        bool actif = false;
        // Queued before Entree, which blocks until the window closes. The handler therefore writes
        // actif before it is returned below.
        OnNextModal([&](QWidget* fenetre) {
            // The window offers no close button, so Escape is used to leave it.
            EXPECT_FALSE(fenetre->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Prévisualisation - page 1/1"));
            actif = Control<QWidget>(fenetre, QStringLiteral("BtnPdf"))->isEnabled();
            if (actif)
                ClickButton(fenetre, QStringLiteral("BtnPdf"));
            PressKey(fenetre, Qt::Key_Escape);
        });
        Entree();
        return actif;
    }

    QString resultats;
};

TEST_F(EditionsAutres, FileNamesFollowTheCodeAndThePeriod)
{
    // With replacement off, a name already taken gets a number: the balance exists, so "(1)" is
    // added. The stock alert exists too but keeps its name, because its entry has a fixed one.
    ParamGeneraux->SetReplaceFichier(false);
    fichier(QStringLiteral("Balance générale 01012024 au 31122024.pdf"));
    fichier(QStringLiteral("Alerte Stock.pdf"));
    // The names are compared in full. A reference is adapted before it goes into the name:
    // "2024/12" becomes "2024-12", as a slash would start a folder, and "..Dupont" becomes
    // ".Dupont". An empty reference leaves its separator in place.
    const struct {
        TValeursEdition v;
        const char* attendu;
    } cas[] = {
        {valeurs("BG"), "Balance générale 01012024 au 31122024(1).pdf"},
        {valeurs("BA"), "Balance auxiliare 01012024 au 31122024.pdf"},
        {valeurs("GL"), "Grand Livre 01012024 au 31122024.pdf"},
        {valeurs("AS"), "Alerte Stock.pdf"},
        {valeurs("TA"), "Liste Articles - .pdf"},
        {valeurs("BI"), "Bilan.pdf-01012024-31122024.pdf"},
        {valeurs("CR"), "Compte de résultat.pdf-01012024-31122024.pdf"},
        {valeurs("T2"), "Tresorerie-01012024-31122024.pdf"},
        {valeurs("T4", QStringLiteral("512000")), "Tresorerie-512000-01012024-31122024.pdf"},
        {valeurs("RM", QStringLiteral("2024/12")), "Bordereau Remise de chèques - 2024-12.pdf"},
        {valeurs("FI", QStringLiteral("..Dupont")), "Attestation Fiscale - .Dupont.pdf"},
        {valeurs("CA12A"), "Déclaration Acompte TVA.pdf"},
        {valeurs("R"), "Livre des recettes-01012024-31122024.pdf"},
        {valeurs("E"), "Résultat Entreprise-01012024-31122024.pdf"},
        {valeurs("ZZ"), "<absent>"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.v.Code.toStdString());
        EXPECT_EQ(nom(c.v), QString::fromUtf8(c.attendu));
    }
    // The same file is still there, but with replacement on its name is used again without a
    // number.
    ParamGeneraux->SetReplaceFichier(true);
    EXPECT_EQ(nom(valeurs("BG")), QStringLiteral("Balance générale 01012024 au 31122024.pdf"));
}

TEST_F(EditionsAutres, EveryCodeIsInTheTableAndOnlyTheShownLayoutsExportForNow)
{
    const QStringList codes
        = QStringLiteral("BA BG GL CA3 CA12A RM RM2 FI AS DF AF RI NO NO2 ST N2 AT TA HC SA1 SR1 BI CR SIG T1 T2 T3 T4 A R MO CL E")
              .split(QLatin1Char(' '));
    // The codes that export the layout shown, with no builder attached. The result holds only
    // while no builder is set, since setting one makes a code exportable.
    const QStringList affiches = {QStringLiteral("SA1"), QStringLiteral("SR1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")};
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        const TEditionAutre* e = EditionAutre(code);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Exportable(), affiches.contains(code));
        EXPECT_EQ(e->NomFixe, code == QLatin1String("AS") || code == QLatin1String("DF") || code == QLatin1String("AF"));
    }
    // A builder for a code outside the table is refused.
    EXPECT_FALSE(DefinirConstructionPDF(QStringLiteral("ZZ"), [](const TValeursEdition&, bool, const std::function<void(TQuickRep&)>&) {}));
}

TEST_F(EditionsAutres, LedgerAndBalancesArePreparedOnceTheOthersTwiceWithTheirTotal)
{
    RapportSimple balance(QStringLiteral("Balance"));
    // A value that no one-page report would give: still finding 42 afterwards proves that the
    // balance and the ledger leave the global count alone.
    NombrePagesDocument = 42;
    EXPECT_FALSE(exporterDepuis([&] { EXPECT_TRUE(ApercuEditionBalance(balance.Rapport, QStringLiteral("BG"), {}, {}, 1, 2, 3, 4, 5)); }));
    EXPECT_EQ(balance.Passes, 1);
    EXPECT_EQ(NombrePagesDocument, 42);

    RapportSimple grandLivre(QStringLiteral("Grand livre"));
    exporterDepuis([&] { ApercuEditionGrandLivre(grandLivre.Rapport, QStringLiteral("GL"), {}, {}, 1, 2); });
    EXPECT_EQ(grandLivre.Passes, 1);
    EXPECT_EQ(NombrePagesDocument, 42);

    RapportSimple tva(QStringLiteral("TVA"));
    EXPECT_FALSE(exporterDepuis([&] { EXPECT_TRUE(ApercuEdition(tva.Rapport, QStringLiteral("CA3"))); }));
    // The first pass counts the pages and the second prints with that total, so the count moves
    // from 42 to 1.
    EXPECT_EQ(tva.Passes, 2);
    EXPECT_EQ(NombrePagesDocument, 1);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(EditionsAutres, StatisticsExportTheLayoutShownWithoutANewPass)
{
    RapportSimple stats(QStringLiteral("Stats"), QStringLiteral("Statistiques des recettes"));
    ASSERT_TRUE(exporterDepuis([&] { ApercuEditionPeriode(stats.Rapport, QStringLiteral("SR1"), {}, QDate(2024, 1, 1), QDate(2024, 12, 31)); }));
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Info), QStringList{genere(QStringLiteral("Stats Recettes.pdf"))});
    EXPECT_TRUE(PdfTexte(PdfVerifie(resultats + QStringLiteral("Stats Recettes.pdf"))).contains(QStringLiteral("Statistiques des recettes")));
    // Both passes belong to the preview; the export wrote the pages already prepared, and a new
    // preparation would have made it 3 or more.
    EXPECT_EQ(stats.Passes, 2);
}

TEST_F(EditionsAutres, ABuilderSetForACodeRendersTheStoredValues)
{
    // Set so that the builder's second argument can be seen to come from this setting.
    ParamImp->SetPDFNoirEtBlanc(true);
    TValeursEdition recu;
    bool noirEtBlanc = false;
    int passes = 0;
    // The report exists only inside the builder, so exporter has to finish with it before
    // returning. That is also why the passes are copied out on the last line.
    ASSERT_TRUE(DefinirConstructionPDF(QStringLiteral("HC"), [&](const TValeursEdition& v, bool nb, const std::function<void(TQuickRep&)>& exporter) {
        recu = v;
        noirEtBlanc = nb;
        RapportSimple historique(QStringLiteral("Historique"), QStringLiteral("Historique de ") + v.RaisonSociale);
        exporter(historique.Rapport);
        passes = historique.Passes;
    }));
    // The report on screen does not carry the customer's name. Finding "Historique de Durand SARL"
    // in the PDF therefore proves that the builder's report was written and not this one.
    RapportSimple affiche(QStringLiteral("Historique"));
    ASSERT_TRUE(exporterDepuis([&] {
        ApercuEditionClient(affiche.Rapport, QStringLiteral("HC"), {}, QDate(2024, 1, 1), QDate(2024, 6, 30), QStringLiteral("CL00001"),
            QStringLiteral("Durand SARL"), true, 125.5);
    }));
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Info), QStringList{genere(QStringLiteral("Historique Client.pdf"))});
    EXPECT_TRUE(PdfTexte(PdfVerifie(resultats + QStringLiteral("Historique Client.pdf"))).contains(QStringLiteral("Historique de Durand SARL")));
    EXPECT_TRUE(noirEtBlanc);
    // The values given to the preview must reach the builder unchanged, although the export runs
    // later, from a button.
    EXPECT_EQ(recu.Code, QStringLiteral("HC"));
    EXPECT_EQ(recu.CliCode, QStringLiteral("CL00001"));
    EXPECT_EQ(recu.DateFin, QDate(2024, 6, 30));
    EXPECT_TRUE(recu.EnAttente);
    EXPECT_EQ(recu.Solde, 125.5);
    // The export prints its own page total.
    EXPECT_EQ(passes, 2);
}

TEST_F(EditionsAutres, AFailingLayoutIsReportedAndLeavesTheFileAsItWas)
{
    fichier(QStringLiteral("Alerte Stock.pdf"));
    DefinirConstructionPDF(QStringLiteral("AS"), [](const TValeursEdition&, bool, const std::function<void(TQuickRep&)>& exporter) {
        RapportSimple alerte(QStringLiteral("Stock"));
        // The failure comes while the report is being prepared, so it passes through exporter
        // before it is caught and turned into a message.
        alerte.Rapport.BeforePrint = [](TQuickRep&) { throw std::runtime_error("Base indisponible"); };
        exporter(alerte.Rapport);
    });
    RapportSimple affiche(QStringLiteral("Stock"));
    ASSERT_TRUE(exporterDepuis([&] { ApercuEditionPeriode(affiche.Rapport, QStringLiteral("AS"), {}, {}, {}); }));
    EXPECT_TRUE(messages.textsOf(ScriptedMessages::Kind::Info).isEmpty());
    // The error message names the file and ends with the text of the exception.
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur),
        QStringList{QStringLiteral("La génération du fichier ") + resultats + QStringLiteral("Alerte Stock.pdf a échoué : Base indisponible")});
    // The old content must survive, so a failed export may not have opened the target for writing.
    EXPECT_EQ(contenu(QStringLiteral("Alerte Stock.pdf")), "ancien");
    // Nothing else may remain in the folder either, such as a partly written file.
    EXPECT_EQ(QDir(resultats).entryList(QDir::Files), QStringList{QStringLiteral("Alerte Stock.pdf")});
}

} // namespace
