/*
 * Prepares a real book of expenses for each test, then gives short calls that type an expense as
 * the entry window would. SetUp writes the reference rows first, then opens the year's book in md.
 * A test calls nouvelle, then ligne once per slot, then enregistrer, since the lines need the
 * buffer that nouvelle loads and the number exists only after the save.
 */
#include "AchatsFixture.h"

#include "Globales.h"
#include "UClassesParam.h"

void AchatsFixture::SetUp()
{
    ComptabiliteFixture::SetUp();
    Entreprise->SetEntRaisoc(QStringLiteral("Ma Société"));
    Entreprise->SetTVADefault(QStringLiteral("03"));
    ParamGeneraux->SetConfAnnulation(false);
    inserer(QStringLiteral("BANQUE"),
        {{QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")}, {QStringLiteral("RBA_LIB"), QStringLiteral("Banque principale")},
            {QStringLiteral("CODE_COMPTA"), QStringLiteral("5121000000")}});
    inserer(QStringLiteral("TYPE_DEPENSE"),
        {{QStringLiteral("CODE_TYP_DEP"), QStringLiteral("FOURN")}, {QStringLiteral("LIB_TYP_DEP"), QStringLiteral("Fournitures")},
            {QStringLiteral("SUPP_POSS"), QStringLiteral("T")}, {QStringLiteral("SAISIE_ACHAT"), QStringLiteral("T")}});
    inserer(QStringLiteral("TYPE_PAIEMENT"),
        {{QStringLiteral("CODE"), QStringLiteral("CHQ")}, {QStringLiteral("LIBELLE"), QStringLiteral("Chèque")}, {QStringLiteral("CHOIX"), 0}});
    inserer(QStringLiteral("TYPE_PAIEMENT"),
        {{QStringLiteral("CODE"), QStringLiteral("T30")}, {QStringLiteral("LIBELLE"), QStringLiteral("A 30 jours")}, {QStringLiteral("CHOIX"), 1}});
    md = std::make_unique<TMdAchat>();
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
}

void AchatsFixture::TearDown()
{
    // The data module goes before the base fixture is torn down, and the two globals that tests
    // change are put back for the next test.
    md.reset();
    ExerciceCourantCloture = false;
    EntitePrincipale = QStringLiteral("TOUTES");
    ComptabiliteFixture::TearDown();
}

void AchatsFixture::nouvelle(const QDate& Operation)
{
    md->Creer();
    md->OuvrirSaisie();
    md->ChargerTampon();
    entete("AC_DATE_OPE").SetAsDateTime(Operation.startOfDay());
    entete("AC_TYPE_DEP").SetAsString(QStringLiteral("FOURN"));
    entete("AC_REF").SetAsString(QStringLiteral("F-2025-17"));
    entete("AC_NATURE").SetAsString(QStringLiteral("Papier"));
    entete("RBA_NOM").SetAsString(QStringLiteral("BANQUE"));
    // AC_DATE is not typed here: it follows from the payment mode, and CHQ proposes the operation
    // date itself.
    entete("AC_PAIEMENT").SetAsString(QStringLiteral("CHQ"));
}

void AchatsFixture::ligne(int n, double HT, const QString& Code, const QString& Categorie)
{
    // The buffer holds all the slots in one record, so a line is an edit of that record, not an
    // insertion.
    md->CdsAchatDet.Edit();
    tampon("CONTROLE_DATA_", n).SetAsString(QStringLiteral("T"));
    tampon("CATEGORIE_", n).SetAsString(Categorie);
    tampon("DF_TYPE_TVA_", n).SetAsString(Code);
    tampon("MONTANT_HT_", n).SetAsFloat(HT);
    md->CdsAchatDet.Post();
}

int AchatsFixture::enregistrer()
{
    md->Enregistrer();
    return entete("ID").AsInteger();
}

void AchatsFixture::declaration(const QString& Etat)
{
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2025, 3, 1).startOfDay()},
            {QStringLiteral("DATE_FIN"), QDate(2025, 3, 31).startOfDay()}, {QStringLiteral("ETAT"), Etat}});
}
