// The accounting settings: the posting of one sales document, the VAT settings screen and the
// classification of goods, on a real database. The bookkeeping's sales posting is replaced in the
// test database by a procedure that records what it receives.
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

class ParamComp : public BaseSetup {
protected:
    void SetUp() override
    {
        BaseSetup::SetUp();
        md = std::make_unique<TMdParamComp>();
        MdParamComp = md.get();
        sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID) VALUES (1)"));
    }
    void TearDown() override
    {
        md.reset();
        BaseSetup::TearDown();
    }

    void Assujetti(bool Oui) { Entreprise->SetAssujettiTVA(Oui); }
    // A sale an earlier posting could not post, which the purge forgets, and an accounting line,
    // which it keeps.
    void VenteEnErreur()
    {
        sql(QStringLiteral("INSERT INTO TRANSFERT_VENTES_ERREUR (ID_EXERCICE, DF_NUM, MESSAGE_ERREUR) VALUES (1, 'FA-0', 'compte absent')"));
        sql(QStringLiteral("INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID) VALUES (1, 1, 1)"));
        home.allowFaultyEntries(QStringLiteral("a bare accounting line, which only has to stay"));
    }
    void ProcedureDeVente(const char* Nom)
    {
        base().Attachment().executeDdl(QStringLiteral("CREATE TABLE VENTES_POSTEES (PROC VARCHAR(40), DF_NUM VARCHAR(15), REGLEMENT CHAR(1))"));
        base().Attachment().executeDdl(
            QStringLiteral("CREATE OR ALTER PROCEDURE %1 (EXERCICE INTEGER, CLIENT VARCHAR(7), DF_NUM VARCHAR(15), TYPE_DF VARCHAR(2), "
                           "RECETTE_ID INTEGER, RECETTE_ORDER_ID INTEGER, REGLEMENT CHAR(1)) AS BEGIN "
                           "INSERT INTO VENTES_POSTEES VALUES ('%1', :DF_NUM, :REGLEMENT); END")
                .arg(QLatin1String(Nom)));
    }
    QString Postees() { return valeur(QStringLiteral("SELECT LIST(DF_NUM || REGLEMENT, ',') FROM VENTES_POSTEES")).toString(); }

    std::unique_ptr<TMdParamComp> md;
};

} // namespace

TEST_F(ParamComp, ACompanyNotLiableToVATPostsNothing)
{
    VenteEnErreur();
    Assujetti(false);
    md->Transfert_Compta_Validation(
        1, QStringLiteral("C1"), QStringLiteral("FA"), QStringLiteral("FA-1"), 0, 0, true, QStringLiteral("T"), QStringLiteral("F"));
    md->Transfert_Compta_Validation_AC(
        1, QStringLiteral("C1"), QStringLiteral("AC"), QStringLiteral("AC-1"), 0, 0, true, QStringLiteral("T"), QStringLiteral("F"));
    EXPECT_EQ(Nombre(QStringLiteral("TRANSFERT_VENTES_ERREUR")), 1); // not even the purge
}

TEST_F(ParamComp, APostingFirstForgetsTheSalesLeftUnpostedAndKeepsTheAccountingLines)
{
    ProcedureDeVente("TRANSFERT_COMPTA_VENTE_VAL");
    VenteEnErreur();
    Assujetti(true);
    md->Transfert_Compta_Validation(
        1, QStringLiteral("C1"), QStringLiteral("FA"), QStringLiteral("FA-1"), 0, 0, true, QStringLiteral("T"), QStringLiteral("F"));
    EXPECT_EQ(Nombre(QStringLiteral("TRANSFERT_VENTES_ERREUR")), 0);
    EXPECT_EQ(Nombre(QStringLiteral("TRANSFERT_COMPTA")), 1);
    EXPECT_EQ(Postees(), QStringLiteral("FA-1T"));
}

TEST_F(ParamComp, InvoicesArePostedByTheirState)
{
    ProcedureDeVente("TRANSFERT_COMPTA_VENTE_VAL");
    Assujetti(true);
    const std::tuple<const char*, bool, const char*, const char*> cas[] = {
        {"FA-1", true, "T", "F"},
        {"FA-2", false, "T", "T"},
        {"FA-3", true, "F", "F"},
        {"FA-4", true, "F", "T"},
    };
    for (const auto& [numero, regle, valide, annulee] : cas)
        md->Transfert_Compta_Validation(
            1, QStringLiteral("C1"), QStringLiteral("FA"), QLatin1String(numero), 0, 0, regle, QLatin1String(valide), QLatin1String(annulee));
    EXPECT_EQ(Postees(), QStringLiteral("FA-1T,FA-2F"));
}

TEST_F(ParamComp, ADepositCreditNoteWhoseDepositIsUnpaidIsNotPosted)
{
    ProcedureDeVente("TRANSFERT_COMPTA_VENTE_VAL_ACPT");
    Assujetti(true);
    sql(QStringLiteral("INSERT INTO FACTACT (DF_NUM, DF_REGLEE) VALUES ('AC-1', 'F')"));
    sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_FA_AV_ASS) VALUES ('AA-1', 'AA', 'AC-1')"));
    sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_FA_AV_ASS) VALUES ('AA-2', 'AA', 'AC-2')"));
    for (const char* numero : {"AA-1", "AA-2"})
        md->Transfert_Compta_Validation_AC(
            1, QStringLiteral("C1"), QStringLiteral("AA"), QLatin1String(numero), 0, 0, false, QStringLiteral("T"), QStringLiteral("F"));
    md->Transfert_Compta_Validation_AC(
        1, QStringLiteral("C1"), QStringLiteral("AC"), QStringLiteral("AC-3"), 0, 0, true, QStringLiteral("T"), QStringLiteral("T"));
    EXPECT_EQ(Postees(), QStringLiteral("AA-2F"));
}

TEST_F(ParamComp, VATNeedsItsTwoChoices)
{
    OnNextModal(QStringLiteral("FrmParamComp1"), [](QWidget* w) {
        ClickButton(w, "RGApplicTVA0");
        ClickButton(w, "BtnSuivant");
        EXPECT_TRUE(w->isVisible());
        ClickButton(w, "RGRegimeTVA0");
        ClickButton(w, "BtnSuivant");
    });
    EXPECT_TRUE(SaisieParamComp());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous devez sélectionner votre régime de TVA")});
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

    sql(QStringLiteral("UPDATE ARTICLES SET TYPE_BIENS = -1"));
    OnNextModal(QStringLiteral("FrmParamComp2"), [](QWidget* w) {
        ClickButton(w, "RGTypeProduit3");
        ClickButton(w, "BtnSuivant");
    });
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
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT LIST(ART_CODE || TYPE_BIENS) FROM (SELECT ART_CODE, TYPE_BIENS FROM ARTICLES ORDER BY ART_CODE)")).toString(),
        QStringLiteral("A10,A21,A30"));
}
