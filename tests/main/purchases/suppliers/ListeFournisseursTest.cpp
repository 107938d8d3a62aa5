// The supplier list and the supplier picker on a real database: their searches, with bound texts,
// the buttons that follow the list, the deletion from the list and the picker's answer.
#include "FournisseursFixture.h"

#include "FAideFournisseur.h"
#include "FFournisseur.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "Navigation.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Four suppliers with an address and one without, chosen so that each search tells them apart: two
// names begin with dup, a third holds it after a space, and one has an apostrophe.
struct Listes : FournisseursFixture {
    void SetUp() override
    {
        FournisseursFixture::SetUp();
        // The list makes a data module of its own.
        md.reset();
        fournisseur(QStringLiteral("0000001"), QStringLiteral("DUPONT"), QStringLiteral("74000"), QStringLiteral("ANNECY"));
        fournisseur(QStringLiteral("0000002"), QStringLiteral("Dupuis"), QStringLiteral("01400"), QStringLiteral("ROMANS"));
        // The last two take the default address, 75001 PARIS, so searches on ANNECY or ROMANS
        // leave them out.
        fournisseur(QStringLiteral("0000003"), QStringLiteral("L'Atelier du Bois"));
        fournisseur(QStringLiteral("AB00004"), QStringLiteral("Grand dupont"));
        // Without an address a supplier is not listed.
        sql(QStringLiteral("INSERT INTO FOURNISSEUR (FOU_CODE, COD_CIV, FOU_RAISOC) VALUES ('0000005', 'SARL', 'Sans adresse')"));
    }
    void TearDown() override
    {
        // The closed windows, and the module the list made, go before the base fixture is taken
        // down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FournisseursFixture::TearDown();
    }

    // The codes come in row order, so a comparison checks the sorting as well as the content.
    static QStringList codes(TDataSet& DataSet)
    {
        QStringList liste;
        for (int ligne = 0; ligne < DataSet.RecordCount(); ++ligne)
            DataSet.WithRecord(ligne, [&] { liste << DataSet.FieldByName(QStringLiteral("FOU_CODE")).AsString(); });
        return liste;
    }
};

} // namespace

TEST_F(Listes, TheListSearchesEveryBoxAsABoundTextWhateverItsCase)
{
    auto* liste = new TFrmFournisseurs;
    liste->show();
    TSQuery& fournisseurs = liste->Module->TblFournisseur;
    EXPECT_EQ(codes(fournisseurs),
        (QStringList{QStringLiteral("0000001"), QStringLiteral("0000002"), QStringLiteral("0000003"), QStringLiteral("AB00004")}));
    struct Cas {
        QLineEdit* edit;
        const char* texte;
        QStringList attendus;
    };
    // The leading space of " dup" counts: it finds only Grand dupont. The lone apostrophe finds
    // L'Atelier du Bois, where a text pasted into the query would break it. The legal form is
    // searched by its label, although the rows hold SARL. 0002 matches inside a code, and a code
    // box holding only spaces filters nothing.
    const Cas cas[] = {
        {liste->EdRechRaisoc, "dup", {QStringLiteral("0000001"), QStringLiteral("0000002"), QStringLiteral("AB00004")}},
        {liste->EdRechRaisoc, " dup", {QStringLiteral("AB00004")}},
        {liste->EdRechRaisoc, "l'atelier", {QStringLiteral("0000003")}},
        {liste->EdRechRaisoc, "'", {QStringLiteral("0000003")}},
        {liste->EdRechCP, "014", {QStringLiteral("0000002")}},
        {liste->EdRechVille, "annecy", {QStringLiteral("0000001")}},
        {liste->EdRechCatJur, "responsabilité",
            {QStringLiteral("0000001"), QStringLiteral("0000002"), QStringLiteral("0000003"), QStringLiteral("AB00004")}},
        {liste->EdRechFou, "0002", {QStringLiteral("0000002")}},
        {liste->EdRechFou, "ab0", {QStringLiteral("AB00004")}},
        {liste->EdRechFou, "   ", {QStringLiteral("0000001"), QStringLiteral("0000002"), QStringLiteral("0000003"), QStringLiteral("AB00004")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        // Setting the text is enough to search: no button is pressed before the rows are compared.
        c.edit->setText(QString::fromUtf8(c.texte));
        EXPECT_EQ(codes(fournisseurs), c.attendus);
        EXPECT_TRUE(messages.calls().empty());
        // The boxes combine, so one left filled would narrow the next case.
        c.edit->clear();
    }
    // Two boxes at once: both conditions.
    liste->EdRechRaisoc->setText(QStringLiteral("dup"));
    // The name alone leaves three suppliers; the town keeps only 0000002, in ROMANS.
    liste->EdRechVille->setText(QStringLiteral("rom"));
    EXPECT_EQ(codes(fournisseurs), QStringList{QStringLiteral("0000002")});
    liste->EdRechVille->setText(QStringLiteral("nulle part"));
    EXPECT_TRUE(fournisseurs.IsEmpty());
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
    EXPECT_FALSE(liste->Navigation->BtnLast->isEnabled());
    liste->close();
}

TEST_F(Listes, DeletingTheOnlySupplierLeavesTheListEmptyWithItsButtonsOff)
{
    // The fixture turns this confirmation off; the test needs it to see both answers.
    ParamGeneraux->SetOpeConfSupp(true);
    auto* liste = new TFrmFournisseurs;
    liste->show();
    liste->EdRechRaisoc->setText(QStringLiteral("DUPONT"));
    // DUPONT also matches Grand dupont, so the town is needed to come down to one row.
    liste->EdRechVille->setText(QStringLiteral("ANNECY"));
    ASSERT_EQ(liste->Module->TblFournisseur.RecordCount(), 1);
    EXPECT_TRUE(liste->BtnSupprimer->isEnabled());
    // The refusal is played first and must leave the row in place before the same action is
    // accepted.
    messages.answer(false);
    liste->ActSupprimer->trigger();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Etes-vous certain de vouloir supprimer ce fournisseur ?")});
    EXPECT_EQ(liste->Module->TblFournisseur.RecordCount(), 1);
    messages.answer(true);
    liste->ActSupprimer->trigger();
    EXPECT_TRUE(liste->Module->TblFournisseur.IsEmpty());
    // The supplier is looked for in the table itself, as an empty list could also come from the
    // filter.
    EXPECT_EQ(valeur(QStringLiteral("Select Count(*) From FOURNISSEUR Where FOU_CODE = '0000001'")).toInt(), 0);
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
    EXPECT_FALSE(liste->ActModifier->isEnabled());
    EXPECT_EQ(liste->findChild<QLabel*>(QStringLiteral("LblSupprimer"))->text(), QStringLiteral("Supprimer"));
    liste->close();
}

TEST_F(Listes, ThePickerGivesTheChosenSupplierOrLeavesTheTextsAlone)
{
    // Recognisable starting texts show whether a cancelled picker has touched its output
    // parameters.
    QString code = QStringLiteral("avant");
    QString nom = QStringLiteral("inchangé");
    OnNextModal([](QWidget* fenetre) {
        auto* p = static_cast<TFrmAideFournisseur*>(fenetre);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Sélection fournisseur"));
        EXPECT_EQ(p->QrSelect->RecordCount(), 4);
        // Only the code AB00004 contains ab, so this box searches the codes, whatever its case.
        p->EdRechClient->setText(QStringLiteral("ab"));
        EXPECT_EQ(p->QrSelect->RecordCount(), 1);
        // Without this the apostrophe would be sought among the codes starting with ab and find
        // nothing.
        p->EdRechClient->clear();
        p->EdRechRaisoc->setText(QStringLiteral("'"));
        EXPECT_EQ(p->QrSelect->RecordCount(), 1);
        ClickButton(fenetre, QStringLiteral("BtAnnuler"));
    });
    EXPECT_FALSE(SelectFournisseur(code, nom));
    EXPECT_EQ(code + nom, QStringLiteral("avantinchangé"));

    OnNextModal([](QWidget* fenetre) {
        auto* p = static_cast<TFrmAideFournisseur*>(fenetre);
        // The mixed case still finds ROMANS, which leaves Dupuis as the only row, at index 0.
        p->EdRechVille->setText(QStringLiteral("roMans"));
        // A double click chooses nothing; Enter on the grid validates.
        Q_EMIT p->DbgExercice->doubleClicked(p->DbgExercice->model()->index(0, 0));
        EXPECT_TRUE(p->isVisible());
        p->DbgExercice->setFocus();
        // The grid needs the focus first; the key then closes the picker with its current row,
        // returned as 0000002 Dupuis.
        QTest::keyClick(p->DbgExercice, Qt::Key_Return);
    });
    EXPECT_TRUE(SelectFournisseur(code, nom));
    EXPECT_EQ(code + QLatin1Char(' ') + nom, QStringLiteral("0000002 Dupuis"));

    OnNextModal([](QWidget* fenetre) {
        static_cast<TFrmAideFournisseur*>(fenetre)->EdRechRaisoc->setText(QStringLiteral("personne"));
        // Validating an empty list counts as no choice: the call returns false and the code of the
        // previous pick stays.
        ClickButton(fenetre, QStringLiteral("BtOk"));
    });
    EXPECT_FALSE(SelectFournisseur(code, nom));
    EXPECT_EQ(code, QStringLiteral("0000002"));
}
