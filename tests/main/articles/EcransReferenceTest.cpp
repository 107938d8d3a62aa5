// The list and entry windows of units and eco-participations, driven by their
// controls offscreen.
#include "ArticlesFixture.h"
#include "FEcoPart.h"
#include "FUnite.h"
#include "MEcoPart.h"
#include "MUnite.h"
#include "ModalDriver.h"
#include "Navigation.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Kind = ScriptedMessages::Kind;

// Opens the unit list and the eco-participation list and works them through their actions, buttons
// and fields. The entry window is modal, so its callback is queued before the action that opens
// it. Results are read back by SQL, or from the refusals recorded in messages. The fixture keeps
// no window: each test creates, shows and closes its own list.
struct EcransReference : ArticlesFixture { };

TEST_F(EcransReference, AnEmptyUnitListThenACreationAndAChange)
{
    auto* liste = new TFrmUnite;
    liste->show();
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
    EXPECT_FALSE(liste->ActModifier->isEnabled());
    for (QPushButton* b : {liste->Navigation->BtnFirst, liste->Navigation->BtnPrec, liste->Navigation->BtnSuiv, liste->Navigation->BtnLast})
        EXPECT_FALSE(b->isEnabled());

    // Shows that the entry window really opened, since the checks inside the callback would
    // otherwise be skipped unnoticed.
    bool vu = false;
    OnNextModal([&](QWidget* saisie) {
        vu = true;
        EXPECT_EQ(saisie->objectName(), QStringLiteral("FrmAjoutModUnite"));
        auto* code = Control<QLineEdit>(saisie, "EdCode");
        EXPECT_TRUE(code->isEnabled());
        TypeText(code, QStringLiteral("kg"), AfterTyping::Enter);
        TypeText(Control<QLineEdit>(saisie, "EdLibelle"), QStringLiteral("Kilogramme"), AfterTyping::Enter);
        Control<QPushButton>(saisie, "BtnEnregistrer")->click();
    });
    liste->ActCreer->trigger();
    EXPECT_TRUE(vu);
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIBELLE FROM UNITE WHERE CODE = 'kg'")).toString(), QStringLiteral("Kilogramme"));
    EXPECT_TRUE(liste->BtnModifier->isEnabled());

    OnNextModal([&](QWidget* saisie) {
        // The code identifies the unit, so a change locks it and leaves only the label to type.
        EXPECT_FALSE(Control<QLineEdit>(saisie, "EdCode")->isEnabled());
        TypeText(Control<QLineEdit>(saisie, "EdLibelle"), QStringLiteral("Kilo"), AfterTyping::Enter);
        Control<QPushButton>(saisie, "BtnEnregistrer")->click();
    });
    liste->ActModifier->trigger();
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIBELLE FROM UNITE WHERE CODE = 'kg'")).toString(), QStringLiteral("Kilo"));
    liste->close();
}

TEST_F(EcransReference, AucunCanBeNeitherChangedNorDeleted)
{
    auto* liste = new TFrmEcoPart;
    liste->show();
    // Both actions work on the current record, so the test stops if AUCUN cannot be made current.
    ASSERT_TRUE(MdEcoPart->TblEcoPart.Locate(QStringLiteral("CODE"), QStringLiteral("AUCUN")));
    liste->ActModifier->trigger();
    liste->ActSupprimer->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Vous ne pouvez pas modifier ce code"), QStringLiteral("Il vous est impossible de supprimer ce code")}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ECO_PART WHERE CODE = 'AUCUN'")).toInt(), 1);

    // A lone apostrophe has to be searched as plain text: it matches no label, so the list empties
    // and the change button is disabled.
    QTest::keyClicks(liste->EdRechLibelle, QStringLiteral("'"));
    EXPECT_TRUE(MdEcoPart->TblEcoPart.IsEmpty());
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
    liste->close();
}

} // namespace
