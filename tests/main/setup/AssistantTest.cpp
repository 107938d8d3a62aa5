// The first-run wizard driven end to end as a user does, offscreen: its windows, their checks with
// the exact texts, the town search, and the final save that stays for a retry when it fails.
#include "AssistantParametrage.h"
#include "BaseSetup.h"
#include "Globales.h"
#include "TotauxDocument.h"
#include "MParamEcran.h"
#include "ModalDriver.h"
#include "ProtectionSecret.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

using Kind = ScriptedMessages::Kind;

// Stands in for the desktop's viewer: the files the program asks it to open.
class Visionneuse : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Ouverts;

public Q_SLOTS:
    // Must stay a slot taking a QUrl: QDesktopServices calls it by the name "Ouvrir" given to
    // setUrlHandler.
    void Ouvrir(const QUrl& Url) { Ouverts << Url; }
};

// Each test first registers what to do in each window, in the order the windows will open, then
// starts the wizard. The helpers only register those steps, so calling them after
// ExecuterAssistantParametrage would drive nothing.
class Assistant : public BaseSetup {
protected:
    // The company details, with the town typed and found by its name.
    void Coordonnees()
    {
        OnNextModal(QStringLiteral("FrmParamEcran1"), [this](QWidget* w) {
            TypeText(w, "EdRaisoc", QStringLiteral("Atelier Durand"), AfterTyping::Leave);
            TypeText(w, "EdEntAdr1", QStringLiteral("1 rue Haute"), AfterTyping::Leave);
            // No postcode is typed: the end-to-end test expects 95290 to be stored, which has to
            // come from the search by town name.
            TypeText(w, "EdEntVille", QStringLiteral("L'Isle-Adam"), AfterTyping::Leave);
            TypeText(w, "EdEntMail", QStringLiteral("contact@durand.fr"), AfterTyping::Leave);
            TypeText(w, "EdCliPRefTel", QStringLiteral("+33"), AfterTyping::Leave);
            // Three tries follow. 612345678 is refused as a French landline; 112345678 passes, but
            // the mobile 512345678 is then refused since +33 wants 6 or 7; with the prefix +32 the
            // same mobile number is accepted.
            TypeText(w, "EdEntTel", QStringLiteral("612345678"), AfterTyping::Leave);
            TypeText(w, "EdEntPrefPort", QStringLiteral("+33"), AfterTyping::Leave);
            TypeText(w, "EdEntPort", QStringLiteral("512345678"), AfterTyping::Leave);
            ClickButton(w, "BtnSuivant");
            TypeText(w, "EdEntTel", QStringLiteral("112345678"), AfterTyping::Leave);
            ClickButton(w, "BtnSuivant");
            TypeText(w, "EdEntPrefPort", QStringLiteral("+32"), AfterTyping::Leave);
            ClickButton(w, "BtnSuivant");
        });
    }
    // Avant: what the test does on the window before the usual entries.
    void Activite(const ModalAction& Avant = {})
    {
        OnNextModal(QStringLiteral("FrmParam_Ecran_1bis"), [Avant](QWidget* w) {
            // The default action is empty, and calling an empty function would fail, hence the
            // test before the call.
            if (Avant)
                Avant(w);
            TypeText(w, "EdSIRET", SiretValide, AfterTyping::Leave);
            TypeText(w, "EdNAF", QStringLiteral("9602A"), AfterTyping::Leave);
            TypeText(w, "EdDateDebAct", QStringLiteral("01/02/2019"), AfterTyping::Leave);
            // With these choices the end-to-end test expects ACTIVITE 3 and the calculation period
            // 'M'.
            ClickButton(w, "RGEntCaisse0");
            ClickButton(w, "CbxRSIServ");
            ClickButton(w, "RgPeriode1");
            ClickButton(w, "BtnSuivant");
        });
    }

    // Drives the first window only, then quits the wizard.
    void PremiereFenetre(const ModalAction& Etapes)
    {
        // Etapes is captured by value, so the handler keeps its own copy. A failed ASSERT inside
        // Etapes returns from Etapes alone; the window is still closed below and the wizard does
        // not stay open.
        OnNextModal(QStringLiteral("FrmParamEcran1"), [this, Etapes](QWidget* w) {
            Etapes(w);
            // Closing asks whether to quit, so the yes has to be in place before close().
            messages.answer(true);
            w->close();
        });
        ExecuterAssistantParametrage();
    }
};

} // namespace

// The whole path with its refusals on the way. The windows are registered in their order of
// appearance; FrmParamEcran2 is absent because personal services are not accepted here.
TEST_F(Assistant, CreatesTheCompanyFromEndToEnd)
{
    Coordonnees();
    Activite();
    OnNextModal(QStringLiteral("FrmParamEcran4"), [](QWidget* w) {
        ClickButton(w, "BtnSuivant"); // no customer-code length yet
        // Choosing this option supplies the missing length, stored as 5 in PREF_CLI_NB, so the
        // second click goes through.
        ClickButton(w, "RgPrefCli0");
        ClickButton(w, "BtnSuivant");
    });
    OnNextModal(QStringLiteral("FrmParamEcran6"), [](QWidget* w) { ClickButton(w, "BtnTerminer"); });
    // The result is false after a completed wizard as well as after quitting from the first
    // window, so it does not tell the two apart; the database checks below do.
    EXPECT_FALSE(ExecuterAssistantParametrage());

    // The whole list is compared, so order and number count: two telephone refusals, then the code
    // length, and nothing for the tries that were accepted.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{
            QStringLiteral("Un numéro de téléphone fixe français (+33) doit commencer par 1, 2, 3, 4, 5, 8 ou 9, veuillez vérifier votre saisie"),
            QStringLiteral("Un numéro de téléphone portable français (+33) doit commencer par 6 ou 7, veuillez vérifier votre saisie"),
            QStringLiteral("Vous devez renseigner le nombre de caractères pour le code client")}));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QStringLiteral("Etes-vous éligible à l'exonération de début d'activité ?"),
            QStringLiteral("Avez-vous une activité de Services à la Personne ?")}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ENT_CP || ' ' || ENT_VILLE FROM ENTREPRISE")).toString(), QStringLiteral("95290 L'Isle-Adam"));
    // Only the SIRET was typed; the SIREN is its first nine digits.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ENT_SIREN FROM ENTREPRISE")).toString(), SirenValide);
    EXPECT_EQ(valeur(QStringLiteral("SELECT ACTIVITE FROM ENTREPRISE")).toInt(), 3); // artisan, services only, mainland
    EXPECT_EQ(valeur(QStringLiteral("SELECT PREF_CLI_NB FROM PARAM_GENE_APPLI")).toInt(), 5);
    EXPECT_EQ(valeur(QStringLiteral("SELECT PER_CALC FROM EXERCICES")).toString(), QStringLiteral("M"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT PREF_FACT FROM PREFIXE")).toString(), QStringLiteral("FA-AAAA-"));
    // "Terminer" opened the company's data: its fiscal year is current and the VAT rates are loaded.
    EXPECT_EQ(IdExerciceCourant, valeur(QStringLiteral("SELECT ID FROM EXERCICES")).toInt());
    // Comparing hundredths as an integer avoids an exact comparison of doubles: a rate of 20.0
    // gives 2000.
    EXPECT_EQ(qRound(TauxTVACode(QStringLiteral("03")) * 100), 2000);
    // The rate table is global and outlives the test, so it is emptied for the next one.
    TabTauxTVA.clear();
}

// The save happens on leaving FrmParamEcran4. It is made to fail once, then repeated from the same
// window with the same entries.
TEST_F(Assistant, AFailedSaveStaysOnTheLastStepForAnotherTry)
{
    Coordonnees();
    Activite();
    OnNextModal(QStringLiteral("FrmParamEcran4"), [this](QWidget* w) {
        ClickButton(w, "RgPrefCli1");
        sql(QStringLiteral("INSERT INTO PARAM_EDT (ID) VALUES (1)")); // the wizard's own row will clash
        ClickButton(w, "BtnSuivant");
        // The window must still be there after the failure, and no company row may remain from the
        // failed attempt.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Nombre(QStringLiteral("ENTREPRISE")), 0);
        // Removing the clashing row lets the second click save.
        sql(QStringLiteral("DELETE FROM PARAM_EDT"));
        ClickButton(w, "BtnSuivant");
    });
    OnNextModal(QStringLiteral("FrmParamEcran6"), [](QWidget* w) { ClickButton(w, "BtnTerminer"); });
    ExecuterAssistantParametrage();
    // One error for the first try and none for the second; the single rows below show that the
    // retry did not store anything twice.
    EXPECT_EQ(messages.textsOf(Kind::Erreur).count(QStringLiteral("Une erreur s'est produite lors de l'enregistrement de vos données")), 1);
    EXPECT_EQ(Nombre(QStringLiteral("ENTREPRISE")), 1);
    EXPECT_EQ(Nombre(QStringLiteral("EXERCICES")), 1);
}

TEST_F(Assistant, QuittingFromTheFirstWindowWritesNothing)
{
    OnNextModal(QStringLiteral("FrmParamEcran1"), [this](QWidget* w) {
        TypeText(w, "EdRaisoc", QStringLiteral("Atelier Durand"), AfterTyping::Leave);
        // A refused quit must leave the window open; the second close, answered yes, ends the
        // wizard. The question is therefore counted twice below.
        messages.answer(false);
        w->close();
        EXPECT_TRUE(w->isVisible());
        messages.answer(true);
        w->close();
    });
    EXPECT_FALSE(ExecuterAssistantParametrage());
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).count(QStringLiteral("Etes-vous sur de vouloir quitter l'application ?")), 2);
    EXPECT_EQ(Nombre(QStringLiteral("ENTREPRISE")), 0);
}

// The path goes back once: activity, customer codes, activity again, personal services, customer
// codes, end. FrmParamEcran4 is thus registered twice, the first handler going back and the second
// going on.
TEST_F(Assistant, PersonalServicesAreOfferedOnTheWayBack)
{
    Coordonnees();
    Activite();
    OnNextModal(QStringLiteral("FrmParamEcran4"), [this](QWidget* w) {
        messages.answer(true); // yes, this time, to the personal-services question
        ClickButton(w, "BtnPrec");
    });
    // The activity window keeps its earlier entries, so going on needs no typing.
    OnNextModal(QStringLiteral("FrmParam_Ecran_1bis"), [](QWidget* w) { ClickButton(w, "BtnSuivant"); });
    OnNextModal(QStringLiteral("FrmParamEcran2"), [](QWidget* w) {
        ClickButton(w, "CbxConnexionUrssaf");
        TypeText(w, "EdClientID", QString(36, QLatin1Char('i')), AfterTyping::Leave);
        // 35 characters are refused, one short of 36. Adding a trailing space makes 35 + 1 = 36,
        // which is accepted: the space counts as part of the secret and must not be trimmed.
        TypeText(w, "EdClientSecret", QString(35, QLatin1Char('s')), AfterTyping::Leave);
        ClickButton(w, "BtnSuivant");
        TypeText(w, "EdClientSecret", QString(35, QLatin1Char('s')) + QLatin1Char(' '), AfterTyping::Leave);
        ClickButton(w, "BtnSuivant");
    });
    OnNextModal(QStringLiteral("FrmParamEcran4"), [](QWidget* w) {
        ClickButton(w, "RgPrefCli0");
        ClickButton(w, "BtnSuivant");
    });
    OnNextModal(QStringLiteral("FrmParamEcran6"), [](QWidget* w) { ClickButton(w, "BtnTerminer"); });
    ExecuterAssistantParametrage();
    EXPECT_EQ(messages.textsOf(Kind::Erreur)
                  .count(QStringLiteral(
                      "Le nombre de caractère du client-secret saisi est incorrect (36 caractères attendus), veuillez vérifier votre saisie")),
        1);
    // The column must not hold the typed text in clear, and DeprotegerSecret must give back all 36
    // characters, final space included.
    const QString stocke = valeur(QStringLiteral("SELECT CLIENT_SECRET FROM SERV_PERS")).toString();
    EXPECT_FALSE(stocke.contains(QStringLiteral("sss")));
    EXPECT_EQ(DeprotegerSecret(stocke), QString(35, QLatin1Char('s')) + QLatin1Char(' '));
    EXPECT_EQ(valeur(QStringLiteral("SELECT SP_CONNEXION_URSSAF FROM SERV_PERS")).toString(), QStringLiteral("T"));
}

TEST_F(Assistant, TheTownSearchAndTheBillingAddress)
{
    PremiereFenetre([this](QWidget* w) {
        auto* listeVilles = Control<QComboBox>(w, "EdListVille");
        TypeText(w, "EdEntCP", QStringLiteral("014000"), AfterTyping::Leave); // six characters: no search
        // isVisibleTo(w) asks about visibility relative to the window, so the result does not
        // depend on the window itself being shown.
        EXPECT_FALSE(listeVilles->isVisibleTo(w));
        TypeText(w, "EdEntCP", QStringLiteral("01400"), AfterTyping::Leave); // ten communes: the list takes the town's place
        EXPECT_TRUE(listeVilles->isVisibleTo(w));
        EXPECT_EQ(listeVilles->count(), 10);
        EXPECT_FALSE(Control<QLineEdit>(w, "EdEntVille")->isVisibleTo(w));
        TypeText(w, "EdEntCP", QStringLiteral("99999"), AfterTyping::Leave);
        // Exactly one question so far: neither the six-character entry nor the postcode with ten
        // towns asked anything.
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Aucune commune trouvée pour ce code postal")});

        // The box toggles: this click opens the billing fields, the second one below disables them
        // and empties their columns.
        ClickButton(w, "CbxAdrFacturation");
        EXPECT_TRUE(Control<QLineEdit>(w, "EdEntAdr1Fact")->isEnabled());
        TypeText(w, "EdEntAdr1Fact", QStringLiteral("2 place Basse"), AfterTyping::Leave);
        TypeText(w, "EdEntCPFact", QStringLiteral("95290"), AfterTyping::Leave);
        // Leaving the postcode is enough to fill in the town, with no choice from a list.
        EXPECT_EQ(Control<QLineEdit>(w, "EdEntVilleFact")->text(), QStringLiteral("L'ISLE-ADAM"));
        ClickButton(w, "CbxAdrFacturation");
        EXPECT_FALSE(Control<QLineEdit>(w, "EdEntAdr1Fact")->isEnabled());
        // The wizard is quit without saving, so the values are read from the data module's record,
        // not from the database.
        const TSQuery& e = MdParamEcran->TblEntreprise;
        for (const char* c : {"ENT_ADR_1_FACT", "ENT_ADR_CP_FACT", "ENT_ADR_VILLE_FACT"})
            EXPECT_EQ(e.FieldByName(QLatin1String(c)).AsString(), QString()) << c;
    });
}

TEST_F(Assistant, EnterInAFieldGoesToTheNextStep)
{
    OnNextModal(QStringLiteral("FrmParamEcran1"), [this](QWidget* w) {
        auto* raison = Control<QLineEdit>(w, "EdRaisoc");
        // The keys go straight to the field without leaving it, so Enter alone has to trigger the
        // step.
        QTest::keyClicks(raison, QStringLiteral("Atelier Durand"));
        QTest::keyClick(raison, Qt::Key_Return);
        // The complaint about the missing address shows that Enter ran the checks of the next
        // step.
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList{QStringLiteral("Vous devez renseigner soit une des deux lignes d'adresse ou le lieu dit, veuillez vérifier votre saisie")});
        // Escape leads to the quit question, so its answer is prepared first.
        messages.answer(true);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ExecuterAssistantParametrage();
    EXPECT_EQ(Nombre(QStringLiteral("ENTREPRISE")), 0);
}

TEST_F(Assistant, APostcodeWithoutATownKeepsWhatWasTyped)
{
    PremiereFenetre([this](QWidget* w) {
        auto* ville = Control<QLineEdit>(w, "EdEntVille");
        auto* listeCp = Control<QComboBox>(w, "EdListCP");
        auto* listeVilles = Control<QComboBox>(w, "EdListVille");
        const TSQuery& e = MdParamEcran->TblEntreprise;
        const auto stocke = [&e](const char* Colonne) { return e.FieldByName(QLatin1String(Colonne)).AsString(); };
        // Yes and no must end the same way: 99999 stays in the field and in the record, and the
        // town stays empty.
        for (const bool oui : {true, false}) {
            messages.answer(oui);
            TypeText(w, "EdEntCP", QStringLiteral("99999"), AfterTyping::Leave);
            // The question's box takes the focus from the town, which the user then leaves empty.
            QFocusEvent boite(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            // sendEvent delivers at once and does not take ownership, so events on the stack are
            // fine and their effects can be checked on the next lines.
            QApplication::sendEvent(ville, &boite);
            QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(ville, &sortie);
            EXPECT_FALSE(listeCp->isVisibleTo(w)) << oui;
            EXPECT_EQ(Control<QLineEdit>(w, "EdEntCP")->text(), QStringLiteral("99999")) << oui;
            EXPECT_EQ(stocke("ENT_CP"), QStringLiteral("99999")) << oui;
            EXPECT_EQ(stocke("ENT_VILLE"), QString()) << oui;
        }
        // One question per pass: the two focus losses sent to the town field do not ask again.
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).count(QStringLiteral("Aucune commune trouvée pour ce code postal")), 2);

        // Ten towns offered, none chosen: the postcode typed stays and no town is written.
        TypeText(w, "EdEntCP", QStringLiteral("01400"), AfterTyping::Leave);
        ASSERT_TRUE(listeVilles->isVisibleTo(w));
        // Nothing is preselected; otherwise leaving the list could write a town the user never
        // chose.
        EXPECT_EQ(listeVilles->currentIndex(), -1);
        QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(listeVilles, &sortie);
        EXPECT_FALSE(listeVilles->isVisibleTo(w));
        EXPECT_EQ(stocke("ENT_CP"), QStringLiteral("01400"));
        EXPECT_EQ(stocke("ENT_VILLE"), QString());
    });
}

TEST_F(Assistant, TheImportOfTheFormerEditionIsOffered)
{
    PremiereFenetre([](QWidget* w) {
        auto* import = Control<QPushButton>(w, "BtnImportBrio");
        // A missing button stops these steps here, before the pointer is used; PremiereFenetre
        // still quits the wizard.
        ASSERT_NE(import, nullptr);
        EXPECT_EQ(import->text(), QStringLiteral("Importer Zozuv-Oridurud sans TVA"));
        EXPECT_TRUE(import->isVisibleTo(w));
        EXPECT_TRUE(import->isEnabled());
    });
}

TEST_F(Assistant, TheRcsAndRmNumbersAreTypedAndSavedOnlyWhenTheirBoxIsTicked)
{
    Coordonnees();
    // These checks run before the usual entries, while both boxes are still unticked. Only CbxRM
    // is then ticked, so the RCS number must stay empty to the end.
    Activite([](QWidget* w) {
        for (const char* nom : {"EdNumRCS", "LblNumRCS", "EdNumRM", "LblNumRM"})
            EXPECT_FALSE(Control<QWidget>(w, nom)->isEnabled()) << nom;
        TypeText(w, "EdNumRCS", QStringLiteral("RCS PARIS 123"), AfterTyping::Leave); // a disabled field takes no typing
        EXPECT_EQ(Control<QLineEdit>(w, "EdNumRCS")->text(), QString());
        ClickButton(w, "CbxRM");
        EXPECT_TRUE(Control<QWidget>(w, "EdNumRM")->isEnabled());
        TypeText(w, "EdNumRM", QStringLiteral("RM 75 456"), AfterTyping::Leave);
    });
    OnNextModal(QStringLiteral("FrmParamEcran4"), [](QWidget* w) {
        ClickButton(w, "RgPrefCli0");
        ClickButton(w, "BtnSuivant");
    });
    OnNextModal(QStringLiteral("FrmParamEcran6"), [](QWidget* w) { ClickButton(w, "BtnTerminer"); });
    ExecuterAssistantParametrage();
    // COALESCE is needed because a null NUM_RCS would make the whole concatenation null; the
    // expected text starts with '|' since nothing was stored before it.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COALESCE(NUM_RCS, '') || '|' || NUM_RM FROM ENTREPRISE")).toString(), QStringLiteral("|RM 75 456"));
}

TEST_F(Assistant, TheActivityChoiceHelpOpensThePageShippedWithTheProgram)
{
    QFile aide(QStringLiteral(AIDE_CHOIX_ACTIVITES));
    ASSERT_TRUE(aide.open(QIODevice::ReadOnly)) << AIDE_CHOIX_ACTIVITES;
    // The accented names searched for below match only if the page is stored as UTF-8.
    const QString page = QString::fromUtf8(aide.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"fr\">")));
    for (const char* activite : {"Artisan", "Commerçant", "Profession libérale"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(activite))) << activite;

    Visionneuse visionneuse;
    // Local files opened through QDesktopServices now go to visionneuse instead of the desktop's
    // viewer. The handler is global to the program and has to be removed before visionneuse goes
    // out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &visionneuse, "Ouvrir");
    Coordonnees();
    OnNextModal(QStringLiteral("FrmParam_Ecran_1bis"), [](QWidget* w) {
        ClickButton(w, "Btnaideactivite");
        w->close();
    });
    ExecuterAssistantParametrage();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The first entry is read below, so any other count ends the test here.
    ASSERT_EQ(visionneuse.Ouverts.size(), 1);
    // The opened page has the same file name as the one read above, but must lie in the program's
    // own folder.
    EXPECT_EQ(QFileInfo(visionneuse.Ouverts[0].toLocalFile()).fileName(), QFileInfo(aide).fileName());
    EXPECT_EQ(QFileInfo(visionneuse.Ouverts[0].toLocalFile()).absolutePath(), QCoreApplication::applicationDirPath());
}

#include "AssistantTest.moc"
