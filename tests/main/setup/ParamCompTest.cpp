// The accounting settings: the VAT settings screen and the classification of goods, on a real
// database.
#include "BaseSetup.h"
#include "FParamComp1.h"
#include "FParamComp2.h"
#include "MParamComp.h"
#include "ModalDriver.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// The fixture owns the module through md, while the global MdParamComp only borrows the pointer.
// Each test starts with a new module and one bare settings row.
class ParamComp : public BaseSetup {
protected:
    void SetUp() override
    {
        BaseSetup::SetUp();
        md = std::make_unique<TMdParamComp>();
        MdParamComp = md.get();
        // The VAT test reads this table back without a WHERE clause, so it must hold exactly one
        // row.
        sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID) VALUES (1)"));
    }
    void TearDown() override
    {
        md.reset();
        BaseSetup::TearDown();
    }

    std::unique_ptr<TMdParamComp> md;
};

} // namespace

TEST_F(ParamComp, VATNeedsItsTwoChoices)
{
    // The handler has to be registered before the screen opens, since SaisieParamComp runs the
    // window and returns once it is closed.
    OnNextModal(QStringLiteral("FrmParamComp1"), [](QWidget* w) {
        ClickButton(w, "RGApplicTVA0");
        ClickButton(w, "BtnSuivant");
        // With only the first choice made, the next button must leave the window open, and the
        // error it raised is checked after the call.
        EXPECT_TRUE(w->isVisible());
        ClickButton(w, "RGRegimeTVA0");
        ClickButton(w, "BtnSuivant");
    });
    EXPECT_TRUE(SaisieParamComp());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous devez sélectionner votre régime de TVA")});
    // In SQL a NULL in any part makes the whole concatenation NULL, so "DR/" also shows that
    // PERIODE_TVA is an empty text and not NULL.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT GESTION_TVA || REGIME_TVA || '/' || PERIODE_TVA FROM PARAM_GENE_APPLI")).toString(), QStringLiteral("DR/"));
    EXPECT_EQ(ParamGeneraux->WRegimeTVA(), QStringLiteral("R"));
}

TEST_F(ParamComp, TheClassificationOfTheArticles)
{
    for (const char* code : {"A1", "A2", "A3"})
        sql(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, TYPE_ART, TYPE_BIENS) VALUES (:C, :C, 'Biens', -1)"),
            {{QStringLiteral("C"), QLatin1String(code)}});
    OnNextModal(QStringLiteral("FrmParamComp2"), [](QWidget* w) { ClickButton(w, "BtnSuivant"); }); // second choice at first: made products
    CreerFicheSelect(FrmParamComp2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(TYPE_BIENS) FROM ARTICLES")).toString(), QStringLiteral("0,0,0"));

    // Back to -1, so that the second pass cannot succeed on values left by the first.
    sql(QStringLiteral("UPDATE ARTICLES SET TYPE_BIENS = -1"));
    OnNextModal(QStringLiteral("FrmParamComp2"), [](QWidget* w) {
        ClickButton(w, "RGTypeProduit3");
        ClickButton(w, "BtnSuivant");
    });
    // This choice leads on to a second window, so both handlers are in place before the first one
    // opens.
    OnNextModal(QStringLiteral("FrmParamComp3"), [](QWidget* w) {
        auto* tous = Control<QPushButton>(w, "BtnTous");
        ClickButton(w, "BtnSelUn");
        EXPECT_EQ(tous->text(), QStringLiteral("Tous"));
        ClickButton(w, "BtnSelUn"); // back to none ticked
        ClickButton(w, "BtnTous");
        EXPECT_EQ(tous->text(), QStringLiteral("Aucun"));
        ClickButton(w, "BtnSuiv");
        ClickButton(w, "BtnSelUn"); // the second one is no longer ticked
        ClickButton(w, "BtnSuivant");
    });
    CreerFicheSelect(FrmParamComp2);
    // All three were ticked, then A2 was unticked: ticked articles get 0 and the other gets 1,
    // hence A1+0, A2+1, A3+0. The inner ORDER BY fixes the order in which LIST joins them.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT LIST(ART_CODE || TYPE_BIENS) FROM (SELECT ART_CODE, TYPE_BIENS FROM ARTICLES ORDER BY ART_CODE)")).toString(),
        QStringLiteral("A10,A21,A30"));
}
