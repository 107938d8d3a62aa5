// The switches of the entry screen: reverse charge and disbursement taking the VAT off every line
// and both fees, the accounts asked again, the forced deposit and the entity of the document.
#include "FacturesFixture.h"

#include "Globales.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "UClassesParam.h"

#include <QComboBox>

namespace {

struct Bascules : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        Factures::SetUp();
        if (HasFatalFailure())
            return;
        assujetti(QDate(2026, 1, 1));
        client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
        md->VueSaisie = &saisie;
    }

    TField& entete(const char* nom) { return md->TblFactures.FieldByName(QString::fromLatin1(nom)); }
    TField& option(const char* nom) { return md->TblFactOpt.FieldByName(QString::fromLatin1(nom)); }
    TClientDataSet& lignes() { return md->CdsLigFactAff; }

    // The first sales account of services under the code.
    QString compteVente(const char* Code)
    {
        return valeur(QStringLiteral("SELECT FIRST 1 NUMERO FROM PLAN_COMPTABLE WHERE TYPE_COMPTE_DETAILLE = 'Vente de produits' "
                                     "AND TAUX_TVA = :T AND NUMERO LIKE '706%' ORDER BY NUMERO"),
            {{QStringLiteral("T"), QString::fromLatin1(Code)}})
            .toString();
    }
    // An invoice of two 20 % lines (100.00 and 50.00 excluding VAT) on the accounts given, with
    // fees of 10.00 and 5.00 under the same code, opened with the header in edit.
    void facture(const QString& Compte1, const QString& Compte2, const ParametresSql& Entete = {})
    {
        document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 100, 120}, {2, 50, 60}}, Entete,
            {{QStringLiteral("DF_FRAIS_PORT"), 10.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 5.0}, {QStringLiteral("DF_FRAIS_PORT_TTC"), 12.0},
                {QStringLiteral("DF_FRAIS_DOSSIER_TTC"), 6.0}, {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")},
                {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("03")}});
        sql(QStringLiteral("UPDATE LIGNE_DF SET CODE_COMPTA = :C WHERE DF_LIG = 1"), {{QStringLiteral("C"), Compte1}});
        sql(QStringLiteral("UPDATE LIGNE_DF SET CODE_COMPTA = :C WHERE DF_LIG = 2"), {{QStringLiteral("C"), Compte2}});
        ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
        md->TblFactures.Edit();
        // The second line current, so that the walk shows it gives the current line back.
        lignes().SetRecNo(2);
    }
    // Each line as "code price-entered amount account".
    QStringList etatLignes()
    {
        QStringList texte;
        for (int r = 0; r < lignes().RecordCount(); ++r)
            lignes().WithRecord(r, [&] {
                const auto c = [&](const char* nom) { return lignes().FieldByName(QString::fromLatin1(nom)); };
                texte << QStringLiteral("%1 %2 %3 %4")
                             .arg(c("DF_TYPE_TVA").AsString())
                             .arg(c("ART_PU").AsFloat(), 0, 'f', 2)
                             .arg(c("DF_MNT_LIG").AsFloat(), 0, 'f', 2)
                             .arg(c("CODE_COMPTA").AsString());
            });
        return texte;
    }
    // Each account picker that opens picks its first account, or is cancelled.
    void comptesChoisis(int Nombre, bool Annuler = false)
    {
        for (int i = 0; i < Nombre; ++i)
            OnNextModal(QStringLiteral("FrmCompteCompta"), [Annuler](QWidget* f) {
                if (Annuler) {
                    ClickButton(f, QStringLiteral("BtnAnnuler"));
                    return;
                }
                auto* compte = Control<QComboBox>(f, QStringLiteral("EdSelCompteCompta"));
                compte->setCurrentIndex(0);
                compte->activated(0);
                ClickButton(f, QStringLiteral("BtnEnregistrer"));
            });
    }
};

TEST_F(Bascules, ReverseChargeTakesTheVATOffEveryLineAndFeeAndAsksOnlyForAccountsThatNoLongerFit)
{
    const QString sansTVA = compteVente("00");
    ASSERT_FALSE(sansTVA.isEmpty());
    facture(sansTVA, compteVente("03"));
    entete("AUTO_LIQUIDATION").SetAsString(QStringLiteral("T"));
    // The first line's account fits the code without VAT; the second's does not.
    comptesChoisis(1);
    md->BasculerAutoLiquidation(true);
    ExpectModalStepsDone();
    EXPECT_EQ(etatLignes(), (QStringList{"00 100.00 100.00 " + sansTVA, "00 50.00 100.00 " + sansTVA}));
    EXPECT_EQ(lignes().RecNo(), 2);
    EXPECT_EQ(option("DF_TYPE_TVA_PORT").AsString(), QStringLiteral("00"));
    EXPECT_EQ(option("DF_TYPE_TVA_DOSSIER").AsString(), QStringLiteral("00"));
    EXPECT_EQ(cents(option("DF_FRAIS_PORT_TTC").AsFloat()), 1000);
    EXPECT_EQ(cents(option("DF_FRAIS_DOSSIER_TTC").AsFloat()), 500);
    const TTotauxDocument& r = *MdBaseFactDev;
    EXPECT_EQ(cents(r.MntTTCFraisPort), 1000);
    EXPECT_EQ(cents(r.MntTTCFraisDossier), 500);
    EXPECT_EQ(cents(r.MntTVAFraisPort + r.MntTVAFraisDossier), 0);
    EXPECT_EQ(saisie.actif(QStringLiteral("CbxDebours")), 0);
    EXPECT_GT(saisie.totaux, 0);

    // Unticked: the other switch comes back, the lines keep what reverse charge gave them.
    entete("AUTO_LIQUIDATION").SetAsString(QStringLiteral("F"));
    md->BasculerAutoLiquidation(false);
    EXPECT_EQ(saisie.actif(QStringLiteral("CbxDebours")), 1);
    EXPECT_EQ(etatLignes(), (QStringList{"00 100.00 100.00 " + sansTVA, "00 50.00 100.00 " + sansTVA}));
    EXPECT_EQ(option("DF_TYPE_TVA_PORT").AsString(), QStringLiteral("00"));
}

TEST_F(Bascules, ADisbursementPutsEveryLineOnItsAccountAndUntickingAsksEachLineAgain)
{
    facture(compteVente("03"), compteVente("03"), {{QStringLiteral("AUTO_LIQUIDATION"), QStringLiteral("T")}});
    entete("DF_DEBOURS").SetAsString(QStringLiteral("T"));
    md->BasculerDebours(true);
    // No picker opens: a window would fail the test.
    EXPECT_EQ(entete("AUTO_LIQUIDATION").AsString(), QStringLiteral("F"));
    EXPECT_EQ(saisie.actif(QStringLiteral("CbxAutoLiquidation")), 0);
    EXPECT_EQ(etatLignes(), (QStringList{"00 100.00 100.00 4670000000", "00 50.00 100.00 4670000000"}));
    EXPECT_EQ(option("COMPTE_TVA_FDP").AsString(), QStringLiteral("4670000000"));
    EXPECT_EQ(option("COMPTE_TVA_FDD").AsString(), QStringLiteral("4670000000"));
    EXPECT_EQ(option("DF_TYPE_TVA_DOSSIER").AsString(), QStringLiteral("00"));
    EXPECT_EQ(cents(MdBaseFactDev->MntTTCFraisDossier), 500);
    EXPECT_EQ(lignes().RecNo(), 2);

    // Unticked: one picker per line; the cancelled one leaves its line without account.
    entete("DF_DEBOURS").SetAsString(QStringLiteral("F"));
    comptesChoisis(1);
    comptesChoisis(1, true);
    md->BasculerDebours(false);
    ExpectModalStepsDone();
    EXPECT_EQ(saisie.actif(QStringLiteral("CbxAutoLiquidation")), 1);
    const QStringList etat = etatLignes();
    ASSERT_EQ(etat.size(), 2);
    EXPECT_FALSE(etat[0].endsWith(QStringLiteral(" 4670000000")));
    EXPECT_NE(etat[0], QStringLiteral("00 100.00 100.00 "));
    EXPECT_EQ(etat[1], QStringLiteral("00 50.00 100.00 "));
}

TEST_F(Bascules, UntickingTheForcedDepositTakesTheDefaultShareOfTheBalance)
{
    ParamGeneraux->SetPourcAcompte(30);
    document(QStringLiteral("DV-1"), QStringLiteral("DV"), {{1, 100.03, 120.04}},
        {{QStringLiteral("ACPT_DV_FORC"), QStringLiteral("T")}, {QStringLiteral("DF_ACOMPTE"), 50.0}});
    ouvrirDocument(QStringLiteral("DV-1"), QStringLiteral("DV"));
    md->ForcerAcompte(true);
    EXPECT_EQ(md->TblFactures.State(), dsEdit);
    EXPECT_EQ(entete("ACPT_DV_FORC").AsString(), QStringLiteral("T"));
    EXPECT_EQ(saisie.actif(QStringLiteral("EdAcompte")), 1);
    EXPECT_EQ(cents(entete("DF_ACOMPTE").AsFloat()), 5000);

    md->ForcerAcompte(false);
    EXPECT_EQ(entete("ACPT_DV_FORC").AsString(), QStringLiteral("F"));
    EXPECT_EQ(saisie.actif(QStringLiteral("EdAcompte")), 0);
    // 30 % of 120.04, rounded to the cent.
    EXPECT_EQ(cents(md->MontantARegler()), 12004);
    EXPECT_EQ(cents(entete("DF_ACOMPTE").AsFloat()), 3601);
}

TEST_F(Bascules, WithoutAnotherEntityTheDocumentIsIssuedUnderTheCompanyName)
{
    Entreprise->SetEntRaisoc(QStringLiteral("Ma Société"));
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {}, {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Zzz Déco")}});
    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    md->AutreEntite(true);
    EXPECT_EQ(saisie.actif(QStringLiteral("EdAideEntite")), 1);
    EXPECT_EQ(entete("ENTITE_RAISOC").AsString(), QStringLiteral("Zzz Déco"));
    md->AutreEntite(false);
    EXPECT_EQ(saisie.actif(QStringLiteral("BtnAideEntite")), 0);
    EXPECT_EQ(entete("ENTITE_RAISOC").AsString(), QStringLiteral("Ma Société"));
    md->NommerEntite(QStringLiteral("L'Atelier"));
    EXPECT_EQ(entete("ENTITE_RAISOC").AsString(), QStringLiteral("L'Atelier"));
    // A cancelled search names the company.
    md->NommerEntite({});
    EXPECT_EQ(entete("ENTITE_RAISOC").AsString(), QStringLiteral("Ma Société"));
}

} // namespace
