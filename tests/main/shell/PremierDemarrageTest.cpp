// The program's own start-up from an empty HOME: the first-run wizard as a company liable to VAT,
// the company's data opened, then an invoice of a 20 % line written as a PDF from the documents
// list, as the user does it.
#include "AppSettings.h"
#include "Brenvo_Gestion_TVA.h"
#include "CotisationsActivite.h"
#include "RegistreFenetres.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "MParamComp.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "ProgrammeFactice.h"
#include "ScriptedMessages.h"
#include "TestHome.h"
#include "UClasses.h"
#include "UOuvertureDossier.h"
#include "ValeurSql.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Numero = QStringLiteral("FA-2026-00001");

void inserer(const QString& Table, const ParametresSql& Colonnes)
{
    QStringList noms, marques;
    for (const auto& [nom, valeur] : Colonnes) {
        noms << nom;
        marques << QLatin1Char(':') + nom;
    }
    MdBaseFactDev->VaDovuzADO.ExecSQL(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Table, noms.join(QStringLiteral(", ")), marques.join(QStringLiteral(", "))), Colonnes);
}

// The customer Durand SARL and its validated invoice of one line of 100.00 excluding VAT at 20 %.
void facture()
{
    const QDateTime jour(QDate(2026, 3, 10), QTime());
    inserer(QStringLiteral("CLIENT"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand SARL")},
            {QStringLiteral("COD_CIV"), QStringLiteral("SARL")}, {QStringLiteral("CIVILITE"), 0}, {QStringLiteral("CLI_REMISE"), 0.0},
            {QStringLiteral("CLI_ADR_FACT"), 0}});
    inserer(QStringLiteral("CONTACT_CLIENT"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("Alain")},
            {QStringLiteral("CLI_MAIL"), QStringLiteral("alain@durand.fr")}, {QStringLiteral("ENVOI_FACT"), QStringLiteral("T")}});
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("ID_EXERCICE"), IdExerciceCourant},
            {QStringLiteral("DF_DATE"), jour}, {QStringLiteral("DF_DATE_ECHEANCE"), jour}, {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("A")},
            {QStringLiteral("DF_REMISE"), 0.0}, {QStringLiteral("MNT_REMISE"), 0.0}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("F")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
            {QStringLiteral("FACTURER_TTC"), QStringLiteral("F")}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")},
            {QStringLiteral("AVOIR_DEVIS"), QStringLiteral("T")}, {QStringLiteral("ACPT_DV_FORC"), QStringLiteral("F")},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand SARL")},
            {QStringLiteral("COD_CIV"), QStringLiteral("SARL")}, {QStringLiteral("CIVILITE"), 0},
            {QStringLiteral("CLI_PAYS"), QStringLiteral("France")}, {QStringLiteral("NUM_ADHERENT"), 0}});
    inserer(QStringLiteral("LIGNE_DF"),
        {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 1},
            {QStringLiteral("DF_NB_LIG"), 1}, {QStringLiteral("ID_EXERCICE"), IdExerciceCourant},
            {QStringLiteral("ART_DESIGNATION"), QStringLiteral("Pose d'un escalier")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
            {QStringLiteral("ART_QTE"), 1.0}, {QStringLiteral("ART_PU_HT"), 100.0}, {QStringLiteral("ART_PU"), 120.0},
            {QStringLiteral("DF_MNT_LIG_HT"), 100.0}, {QStringLiteral("DF_MNT_LIG"), 120.0}, {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("A")},
            {QStringLiteral("DF_REMISE"), 0.0}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("MNT_EP"), 0.0},
            {QStringLiteral("MNT_A_ZERO"), QStringLiteral("F")}, {QStringLiteral("SERV_PERS"), QStringLiteral("F")}});
}

// The wizard's windows as a new user fills them: an artisan's services, liable to VAT from 1 January.
void assistant(std::unique_ptr<ScriptedMessages>& Messages)
{
    OnNextModal(QStringLiteral("FrmParamEcran1"), [&Messages](QWidget* w) {
        // The program put its own boxes up; from here on they are scripted.
        Messages = std::make_unique<ScriptedMessages>();
        TypeText(w, "EdRaisoc", QStringLiteral("Atelier Durand"), AfterTyping::Leave);
        TypeText(w, "EdEntAdr1", QStringLiteral("1 rue Haute"), AfterTyping::Leave);
        TypeText(w, "EdEntVille", QStringLiteral("L'Isle-Adam"), AfterTyping::Leave);
        TypeText(w, "EdEntMail", QStringLiteral("contact@durand.fr"), AfterTyping::Leave);
        ClickButton(w, "BtnSuivant");
    });
    OnNextModal(QStringLiteral("FrmParam_Ecran_1bis"), [](QWidget* w) {
        TypeText(w, "EdSIRET", QStringLiteral("12345678200002"), AfterTyping::Leave);
        TypeText(w, "EdNAF", QStringLiteral("9602A"), AfterTyping::Leave);
        TypeText(w, "EdDateDebAct", QStringLiteral("01/02/2019"), AfterTyping::Leave);
        ClickButton(w, "RGEntCaisse0");
        ClickButton(w, "CbxRSIServ");
        ClickButton(w, "RgPeriode1");
        ClickButton(w, "CbxAssujettiTVA");
        TypeText(w, "EdNumTVA", QStringLiteral("FR44123456782"), AfterTyping::Leave);
        TypeText(w, "EdDateAssujettiTVA", QStringLiteral("01/01/2026"), AfterTyping::Leave);
        ClickButton(w, "BtnSuivant");
    });
    OnNextModal(QStringLiteral("FrmParamEcran4"), [](QWidget* w) {
        ClickButton(w, "RgPrefCli0");
        ClickButton(w, "BtnSuivant");
    });
    OnNextModal(QStringLiteral("FrmParamEcran6"), [](QWidget* w) { ClickButton(w, "BtnTerminer"); });
    // The company's opening at the wizard's end posts the books of a liable company, which first
    // asks the VAT basis and regime the wizard left open.
    OnNextModal(QStringLiteral("FrmParamComp1"), [](QWidget* w) {
        ClickButton(w, "RGApplicTVA0");
        ClickButton(w, "RGRegimeTVA2");
        ClickButton(w, "BtnSuivant");
    });
}

// Once the main window is up: the invoice, its PDF from the documents list, and the end of the run.
void ensuite()
{
    QWidget* principale = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FrmPrincipale") && w->isVisible())
            principale = w;
    if (principale == nullptr) {
        QTimer::singleShot(50, ensuite);
        return;
    }
    facture();
    OnNextModal(QStringLiteral("FrmFactures"), [](QWidget* liste) {
        ClickButton(liste, "BtnEnvoiMail");
        static_cast<QDialog*>(liste)->reject();
    });
    auto* vuvovuda = principale->findChild<QAction*>(QStringLiteral("GestionFactures1"));
    EXPECT_NE(vuvovuda, nullptr);
    if (vuvovuda != nullptr)
        vuvovuda->trigger();
    QApplication::exit(0);
}

} // namespace

TEST(PremierDemarrage, TheWizardOfALiableCompanyLeadsToAnInvoicePdfWithItsRatesAndItsVatTable)
{
    TestHome home;
    const QDateTime moment(QDate(2026, 3, 10), QTime(10, 0));
    HorlogeProgramme = [moment] { return moment; };
    // The what's-new window was seen; the mail program records what it is handed.
    ProgrammeFactice programmeMail;
    {
        const auto registre = OuvrirRegistre();
        registre->setValue(QStringLiteral("Installation/SiteTelechargement"), QStringLiteral("http://127.0.0.1:1"));
        registre->setValue(QStringLiteral("product_installation/Nouveautes"), true);
        registre->setValue(QStringLiteral("Installation/ProgrammeMail"), programmeMail.chemin());
    }
    std::unique_ptr<ScriptedMessages> messages;
    // No update site answers: the start-up says so and goes on.
    OnNextModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    assistant(messages);
    QTimer::singleShot(0, ensuite);
    EXPECT_EQ(Brenvo_Gestion_TVA(*qApp), 0);
    ExpectModalStepsDone();
    // What the program leaves to the end of its process goes now, before the next test.
    delete MdParamComp;
    MdParamComp = nullptr;
    delete MdBaseFactDev;
    MdBaseFactDev = nullptr;
    Fenetres::Vider();
    RafraichirTauxCotisations = nullptr;
    RecalculTauxCotisations = nullptr;
    TabTauxTVA.clear();
    TabTVA.clear();
    HorlogeProgramme = nullptr;
    ASSERT_NE(messages, nullptr);
    for (const ScriptedMessages::Call& c : messages->callsOf(ScriptedMessages::Kind::Erreur))
        ADD_FAILURE() << c.texts.join(QLatin1Char(' ')).toStdString();

    const QString fichier = DossierDonnees() + Numero + QStringLiteral(".pdf");
    const QString texte = PdfTexte(fichier);
    // The line's rate, then the table: its headings, its rate, base and VAT.
    EXPECT_GE(texte.count(QStringLiteral("20,00%")), 2) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Base HT"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Montant TVA"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("20,00 €"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("120,00 €"))) << texte.toStdString();
}
