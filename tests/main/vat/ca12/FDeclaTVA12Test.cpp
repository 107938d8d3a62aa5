// The CA12 preparation window over the 2025 return its returns window prepared: the checks of a
// generation, the deductions it shows, the drill-down answers, and a generation posted and saved
// at once.

#include "FDeclaTVA12.h"
#include "FenetresCA12Fixture.h"
#include "Grille.h"
#include "Horloge.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "VueDeclarationsTVA.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Kind = ScriptedMessages::Kind;
using donnees::S;

namespace {

struct FDeclaTVA12Test : FenetresCA12Fixture {
    // The return prepared as the returns window prepares it: its record computed, declared on
    // that day.
    void preparer(const QDate& Declaration = QDate(2026, 1, 15))
    {
        donnees::Rouvrir(md12->TblDeclaCA12, {{"ID", 1}});
        md12->TblDeclaCA12.Edit();
        md12->CalculCasesDebit(QDate(2025, 1, 1), QDate(2025, 12, 31));
        md12->TblDeclaCA12.FieldByName(QStringLiteral("DATE_DECLARATION")).SetValue(Declaration.startOfDay());
        md12->CalculSoldeTVADebit(QDate(2025, 1, 1), QDate(2025, 12, 31));
        // The list row stays in edit, written with the generation.
        donnees::MettreEnEdition(md->TblListeDeclaTVA);
        md->TblListeDeclaTVA.FieldByName(QStringLiteral("MONTANT_DU")).SetAsFloat(md->TVACollectee - md->TVADeductible);
    }
    void ouvrir(const ModalAction& Action)
    {
        OnNextModal(QStringLiteral("FrmDeclaTVA12"), Action);
        PreparerDeclaTVACA12(nullptr, *md, *md12);
    }
    QString etat() { return valeur(QStringLiteral("SELECT ETAT FROM DECLA_TVA WHERE ID = 1")).toString(); }

    // The drill-down the click on that amount opens: its name, its lines and its total read, then
    // closed.
    void detail(QWidget* Fenetre, const char* Montant)
    {
        OnNextModal([this](QWidget* d) {
            details << d->objectName();
            lignesDetail = Control<TGrille>(d, QStringLiteral("DbgRubrique"))->model()->rowCount();
            montantDetail = Control<QLabel>(d, QStringLiteral("LblSolde"))->text();
            ClickButton(d, QStringLiteral("BtnFermer"));
        });
        QTest::mouseClick(Control<QLabel>(Fenetre, QString::fromLatin1(Montant)), Qt::LeftButton);
    }

    QStringList details;
    int lignesDetail = 0;
    QString montantDetail;
};

TEST_F(FDeclaTVA12Test, ARefundAboveTheCreditIsRefusedAndTheCreditItselfPasses)
{
    ligneCA12("4456610000", "03", 1000, 0, 5000);
    preparer();
    ouvrir([this](QWidget* w) {
        // A refund asked of the whole credit, which then lies a cent above it.
        md12->TblDeclaCA12.FieldByName(QStringLiteral("DM_D")).SetAsFloat(500);
        md12->TblDeclaCA12.FieldByName(QStringLiteral("DM_C")).SetAsFloat(499.99);
        ClickButton(w, QStringLiteral("BtnGenerer"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->focusWidget(), Control<QLineEdit>(w, QStringLiteral("EdDM_D")));
        md12->TblDeclaCA12.FieldByName(QStringLiteral("DM_C")).SetAsFloat(500);
        md12->TblDeclaCA12.FieldByName(QStringLiteral("DM_E")).SetAsFloat(1000.004);
        md12->TblDeclaCA12.FieldByName(QStringLiteral("CASE_51")).SetAsFloat(1000);
        md12->TblDeclaCA12.FieldByName(QStringLiteral("CASE_52")).SetAsFloat(0);
        messages.answer(false);
        ClickButton(w, QStringLiteral("BtnGenerer"));
    });
    ASSERT_FALSE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(messages.textsOf(Kind::Erreur).at(0),
        S("Le montant du remboursement de TVA pour la période en cours ne peut être supérieur au crédit de TVA (Demande de remboursement - Case C), "
          "veuillez vérifier votre saisie"));
    // The second generation passed every check and reached the confirmation.
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_EQ(messages.textsOf(Kind::ConfValidationTVA).size(), 1);
    EXPECT_EQ(etat(), QStringLiteral("En cours"));
}

TEST_F(FDeclaTVA12Test, TheDatesOfTheGenerationAreChecked)
{
    struct Cas {
        QDate Declaration;
        QDate Jour; // the program's day
        const char* Message;
    };
    const QDate jour(2026, 1, 20);
    for (const Cas& cas : {Cas{QDate(2025, 12, 31), jour,
                               "Vous ne pouvez pas positionner une date de déclaration antérieure à la date de fin de la période de TVA, veuillez "
                               "vérifier votre saisie"},
             Cas{QDate(2027, 1, 5), jour,
                 "Il n'existe pas d'exercice fiscal pour la date de déclaration, vous devez créer votre exercice avant de générer votre déclaration"},
             Cas{QDate(2026, 1, 1), QDate(2025, 12, 30), "La date de fin ne peut être postérieure à la date du jour, veuillez vérifier votre saisie"},
             Cas{QDate(2026, 1, 1), QDate(2025, 12, 31), nullptr}, Cas{QDate(2026, 1, 1), jour, nullptr}}) {
        SCOPED_TRACE(cas.Declaration.toString().toStdString() + " " + cas.Jour.toString().toStdString());
        messages.clear();
        const QDate aujourdhui = cas.Jour;
        HorlogeProgramme = [aujourdhui] { return aujourdhui.startOfDay(); };
        preparer(cas.Declaration);
        messages.answer(false);
        ouvrir([](QWidget* w) {
            ClickButton(w, QStringLiteral("BtnGenerer"));
            if (w->isVisible())
                ClickButton(w, QStringLiteral("BtnRetour"));
        });
        EXPECT_EQ(messages.textsOf(Kind::Erreur), cas.Message ? QStringList{S(cas.Message)} : QStringList());
        md12->TblDeclaCA12.Cancel();
    }
}

TEST_F(FDeclaTVA12Test, ATieOfTheDeductionsShowsTheirEditsAndTheAmountsAnswerTheirClick)
{
    ligneCA12("4457110000", "03", 0, 2000, 10000);
    ligneCA12("4456610000", "03", 20, 0, 100);
    preparer();
    ouvrir([this](QWidget* w) {
        EXPECT_TRUE(Control<QLineEdit>(w, QStringLiteral("EdCase20"))->isVisible());
        EXPECT_TRUE(Control<QLineEdit>(w, QStringLiteral("EdCase21"))->isVisible());
        EXPECT_TRUE(Control<QPushButton>(w, QStringLiteral("BtnInfo"))->isVisible());
        EXPECT_FALSE(Control<QLabel>(w, QStringLiteral("LblCase21"))->isVisible());
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("LblCase5AT"))->text().trimmed(), QString::fromUtf8("2 000 €"));
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("LblCase10"))->text().trimmed(), QString::fromUtf8("- €"));
        QTest::mouseClick(Control<QLabel>(w, QStringLiteral("LblCase46")), Qt::LeftButton);
        QTest::mouseClick(Control<QLabel>(w, QStringLiteral("LblCase10")), Qt::LeftButton);
        detail(w, "LblCase5AT");
        detail(w, "LblCase5A");
        ClickButton(w, QStringLiteral("BtnRetour"));
    });
    EXPECT_EQ(messages.textsOf(Kind::Info), (QStringList{S("Non calculé dans cette version"), S("Aucune donnée pour cette rubrique")}));
    EXPECT_EQ(details, (QStringList{QStringLiteral("FrmDetailDeclaTVA_TVA"), QStringLiteral("FrmDetailDeclaTVA_Base")}));
    EXPECT_EQ(lignesDetail, 1);
    EXPECT_EQ(montantDetail, QString::fromUtf8("10 000,00"));
}

TEST_F(FDeclaTVA12Test, AReturnWithNothingDueIsDeclaredAndPaidWithItsLinesStamped)
{
    ligneCA12("4457110000", "03", 0, 100, 500);
    ligneCA12("4456610000", "03", 100, 0, 500);
    preparer();
    ASSERT_DOUBLE_EQ(md->TblListeDeclaTVA.FieldByName(QStringLiteral("MONTANT_DU")).AsFloat(), 0);
    messages.answer(true);
    ouvrir([](QWidget* w) { ClickButton(w, QStringLiteral("BtnGenerer")); });
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(etat(), S("Déclarée et payée"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ETAT_DECLARATION FROM DECLARATION_TVA_CA12 WHERE ID = 1")).toString(), QStringLiteral("D"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE PER_DECLA_TVA = 1 AND ORDER_ID = 1")).toInt(), 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT WHERE ID = 1")).toInt(), 1);
}

TEST_F(FDeclaTVA12Test, AReturnDueIsPostedAndOwesItsBoxFiftySix)
{
    ligneCA12("4457110000", "03", 0, 2000, 10000);
    preparer();
    messages.answer(true);
    ouvrir([](QWidget* w) { ClickButton(w, QStringLiteral("BtnGenerer")); });
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(etat(), S("Déclarée"));
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MONTANT_DU FROM DECLA_TVA WHERE ID = 1")).toDouble(), 1980);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT SOLDE FROM DECLA_TVA WHERE ID = 1")).toDouble(), 1980);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT SOLDE_DECLARATION FROM DECLARATION_TVA_CA12 WHERE ID = 1")).toDouble(), 1980);
    EXPECT_DOUBLE_EQ(
        valeur(QStringLiteral("SELECT SUM(MONTANT_CREDIT) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'TVA-CA12' AND CODE_COMPTE = '4455100000'"))
            .toDouble(),
        1980);
}

// The posting, which fails on the stamp of the lines, or the save of the return's row after it:
// either way nothing of the generation is written.
TEST_F(FDeclaTVA12Test, AFailedPostingOrSaveWritesNothing)
{
    sql(QStringLiteral("CREATE EXCEPTION E_ESSAI_CA12 'refus'"));
    for (const char* table : {"TRANSFERT_COMPTA", "DECLA_TVA"}) {
        SCOPED_TRACE(table);
        messages.clear();
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        ligneCA12("4457110000", "03", 0, 2000, 10000);
        sql(QStringLiteral("CREATE TRIGGER T_ESSAI_CA12 FOR %1 BEFORE UPDATE AS BEGIN EXCEPTION E_ESSAI_CA12; END").arg(QString::fromLatin1(table)));
        preparer();
        messages.answer(true);
        ouvrir([](QWidget* w) { ClickButton(w, QStringLiteral("BtnGenerer")); });
        sql(QStringLiteral("DROP TRIGGER T_ESSAI_CA12"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur).value(0), S("Une erreur s'est produite lors de la génération de la déclaration de la TVA"));
        EXPECT_EQ(etat(), QStringLiteral("En cours"));
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'TVA-CA12' OR PER_DECLA_TVA <> 0")).toInt(), 0);
        EXPECT_EQ(valeur(QStringLiteral("SELECT COALESCE(ETAT_DECLARATION, '') FROM DECLARATION_TVA_CA12 WHERE ID = 1")).toString(), QString());
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT")).toInt(), 0);
    }
}

struct VueDeclarationsEnregistree : TVueDeclarationsTVA {
    void ActualiserDeclarations() override { ++actualisations; }
    void EcrireEntete(const QString& Entete, const QString& TVADue, const QString& Collectee, const QString& Deductible, const QString& ReportCredit,
        const QString& Periode) override
    {
        entete = QStringList{Entete, TVADue, Collectee, Deductible, ReportCredit, Periode};
    }
    void EcrireAcomptes(const QString& Acomptes) override { acomptes = Acomptes; }
    int actualisations = 0;
    QStringList entete;
    QString acomptes;
};

TEST_F(FDeclaTVA12Test, RetourWritesTheFiguresOfTheReturnsWindowAndKeepsNothingTyped)
{
    ligneCA12("4457110000", "03", 0, 2000, 10000);
    inserer(QStringLiteral("DECLA_TVA_ACOMPTE"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_ACOMPTE"), QDate(2025, 7, 1)}, {QStringLiteral("PAIEMENT"), 550.0},
            {QStringLiteral("SOLDE"), 0.0}});
    preparer();
    VueDeclarationsEnregistree vue;
    md->VueDeclarations = &vue;
    ouvrir([](QWidget* w) {
        TypeText(Control<QLineEdit>(w, QStringLiteral("EdCase17")), QStringLiteral("40"), AfterTyping::Leave);
        ClickButton(w, QStringLiteral("BtnRetour"));
    });
    md->VueDeclarations = nullptr;
    EXPECT_EQ(vue.acomptes.trimmed(), S("550,00 €"));
    ASSERT_EQ(vue.entete.size(), 6);
    EXPECT_EQ(vue.entete.at(0), S("TVA due pour la période"));
    EXPECT_EQ(vue.entete.at(1).trimmed(), S("1 430,00 €"));
    EXPECT_EQ(vue.entete.at(2).trimmed(), S("2 000,00 €"));
    EXPECT_EQ(vue.entete.at(3).trimmed(), S("20,00 €"));
    EXPECT_EQ(vue.entete.at(5), QStringLiteral("01/01/2025 au 31/12/2025"));
    EXPECT_EQ(vue.actualisations, 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COALESCE(CASE_17, 0) FROM DECLARATION_TVA_CA12 WHERE ID = 1")).toDouble(), 0);
    EXPECT_NE(md12->TblDeclaCA12.State(), dsEdit);
}

} // namespace
