#include "TableauBordFixture.h"

#include "Globales.h"
#include "Horloge.h"
#include "RecalculTaux.h"
#include "UOuvertureDossier.h"

#include <tuple>

void TableauBordFixture::SetUp()
{
    const QDateTime moment = Horloge;
    HorlogeProgramme = [moment] { return moment; };
    RafraichirTauxCotisations = OuvertureTauxCotisations;
    OpenedCompanyFixture::SetUp();
    ASSERT_EQ(IdExerciceCourant, 1);
    // The rates of the case the figures are checked on.
    sql(QStringLiteral("UPDATE PERIODES SET SERV_COTIS = 21.2, BIENS_COTIS = 12.3, TFC_BIENS_COTIS = 0, TFC_SERV_COTIS = 0 "
                       "WHERE ANNEE IN (2023, 2024)"));
    for (int annee : {2023, 2024})
        sql(QStringLiteral("UPDATE OR INSERT INTO CONT_FORM_PRO (ANNEE, TX_CONT_FORM) VALUES (:A, 0.1) MATCHING (ANNEE)"),
            {{QStringLiteral("A"), annee}});
    tdb = std::make_unique<TMdTdbFact>();
}

void TableauBordFixture::TearDown()
{
    tdb.reset();
    RafraichirTauxCotisations = nullptr;
    HorlogeProgramme = nullptr;
    EntitePrincipale = QStringLiteral("TOUTES");
    OpenedCompanyFixture::TearDown();
}

void TableauBordFixture::lignesDeDepart()
{
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Durand")}, {QStringLiteral("ACTIVITE"), Activite},
            {QStringLiteral("ENT_CAISSE"), QStringLiteral("C")}, {QStringLiteral("ENT_DOM"), QStringLiteral("F")},
            {QStringLiteral("ENT_CIPAV_PRINC"), QStringLiteral("F")}, {QStringLiteral("ENT_ALSACE"), QStringLiteral("F")},
            {QStringLiteral("ENT_MOSELLE"), QStringLiteral("F")}, {QStringLiteral("SSI"), QStringLiteral("T")},
            {QStringLiteral("ANNEE_SSI"), DebutActivite.year()}, {QStringLiteral("DT_DEBUT_ACT"), DebutActivite.startOfDay()},
            {QStringLiteral("DATE_DEB_ACCRE"), DebutActivite.startOfDay()}, {QStringLiteral("ACCRE"), QStringLiteral("F")},
            {QStringLiteral("PREV_LIB"), QStringLiteral("F")}, {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("F")}});
    exercice(1, DebutExercice, FinExercice, ParDefaut, Periodicite);
    exercice(2, 2023, Ouvert, Periodicite);
}

void TableauBordFixture::factureReglee(const QString& Numero, const QDate& Jour, double Ht, const QString& TypeArt)
{
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_DATE"), Jour.startOfDay()},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_REGLEE"), Jour.startOfDay()},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")},
            {QStringLiteral("DF_MONTANT"), Ht}, {QStringLiteral("ID_EXERCICE"), 1}});
    inserer(QStringLiteral("LIGNE_DF"),
        {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("ID_EXERCICE"), 1},
            {QStringLiteral("DF_LIG"), 1}, {QStringLiteral("TYPE_ART"), TypeArt}, {QStringLiteral("ART_PU_HT"), Ht}, {QStringLiteral("ART_PU"), Ht},
            {QStringLiteral("ART_QTE"), 1}, {QStringLiteral("DF_MNT_LIG_HT"), Ht}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("00")}});
    recette(Jour, Ht, QStringLiteral("RECETTE"), QStringLiteral("FA"), Numero);
}

void TableauBordFixture::mars()
{
    factureReglee(QStringLiteral("FA001"), QDate(2024, 3, 4), 1000);
    factureReglee(QStringLiteral("FA002"), QDate(2024, 3, 6), 2000);
    factureReglee(QStringLiteral("FA003"), QDate(2024, 3, 11), 3000);
    factureReglee(QStringLiteral("FA004"), QDate(2024, 3, 14), 4000);
    depense(QDate(2024, 3, 8), 1500);
}

void TableauBordFixture::recette(const QDate& Jour, double Ht, const QString& TypeRecette, const QString& TypeDoc, const QString& Document)
{
    const int id = valeur(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM RECETTE")).toInt();
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), exerciceDe(Jour)}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("RC_DATE"), Jour.startOfDay()}, {QStringLiteral("RC_MONTANT"), Ht}, {QStringLiteral("RC_MONTANT_HT"), Ht},
            {QStringLiteral("RC_MONTANT_TVA"), 0}, {QStringLiteral("RC_TYP_REC"), TypeRecette},
            {QStringLiteral("TYPE_DF"), TypeDoc.isEmpty() ? QVariant() : QVariant(TypeDoc)},
            {QStringLiteral("DF_NUM"), Document.isEmpty() ? QVariant() : QVariant(Document)}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")}});
}

void TableauBordFixture::depense(const QDate& Jour, double Ht)
{
    const int id = valeur(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM ACHAT")).toInt();
    inserer(QStringLiteral("ACHAT"),
        {{QStringLiteral("ID_EXERCICE"), exerciceDe(Jour)}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("AC_DATE"), Jour.startOfDay()}, {QStringLiteral("AC_MONTANT"), Ht}, {QStringLiteral("AC_MONTANT_HT"), Ht},
            {QStringLiteral("AC_MONTANT_TVA"), 0}, {QStringLiteral("AC_TYPE_DEP"), QStringLiteral("FOURNIT")}});
}

void TableauBordFixture::ecriture(const QDate& Jour, const QString& Compte, double Debit, double Credit, const QString& Journal)
{
    // A whole entry: the account's line and a waiting account's for the balance.
    for (const QString& compte : {Compte, QStringLiteral("471000")})
        sql(QStringLiteral("UPDATE OR INSERT INTO PLAN_COMPTABLE (NUMERO, NOM_A_AFFICHER) VALUES (:N, :N) MATCHING (NUMERO)"),
            {{QStringLiteral("N"), compte}});
    sql(QStringLiteral("UPDATE OR INSERT INTO JOURNAUX (JOURNAL, LIBELLE_JOURNAL) VALUES (:J, :J) MATCHING (JOURNAL)"),
        {{QStringLiteral("J"), Journal}});
    const int id = valeur(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM TRANSFERT_COMPTA")).toInt();
    const std::tuple<int, QString, double, double> lignes[] = {{1, Compte, Debit, Credit}, {2, QStringLiteral("471000"), Credit, Debit}};
    for (const auto& [ordre, compte, debit, credit] : lignes)
        inserer(QStringLiteral("TRANSFERT_COMPTA"),
            {{QStringLiteral("ID_EXERCICE"), exerciceDe(Jour)}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), ordre},
                {QStringLiteral("JOURNAL"), Journal}, {QStringLiteral("DATE_PIECE"), Jour.startOfDay()}, {QStringLiteral("CODE_COMPTE"), compte},
                {QStringLiteral("DF_NUM"), QStringLiteral("P%1").arg(id)}, {QStringLiteral("NATURE"), QStringLiteral("Essai")},
                {QStringLiteral("MONTANT_DEBIT"), debit}, {QStringLiteral("MONTANT_CREDIT"), credit}});
}

int TableauBordFixture::exerciceDe(const QDate& Jour)
{
    return Jour.year() == 2023 ? 2 : 1;
}

double TableauBordFixture::champ(const char* Nom) const
{
    return module->CdsTablBord.FieldByName(QLatin1StringView(Nom)).AsFloat();
}
