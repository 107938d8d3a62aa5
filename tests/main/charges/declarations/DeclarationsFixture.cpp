/*
 * Sets up an opened company at a fixed time and writes the receipts and sales documents a test
 * needs. SetUp installs the clock and the rate refresh as global hooks before the base class's
 * SetUp, and TearDown clears them. The starting rows are built from the fixture's fields, so those
 * must hold their values by then. Fiscal years 2024 to 2026 have ids 1 to 3, and the receipt and
 * document helpers rely on that numbering.
 */
#include "DeclarationsFixture.h"

#include "Globales.h"
#include "Horloge.h"
#include "RecalculTaux.h"
#include "UOuvertureDossier.h"

void DeclarationsFixture::SetUp()
{
    // The hook keeps its own copy of the time, so changing Horloge after this point no longer
    // moves the program's clock.
    const QDateTime moment = Horloge;
    HorlogeProgramme = [moment] { return moment; };
    RafraichirTauxCotisations = OuvertureTauxCotisations;
    OpenedCompanyFixture::SetUp();
    // document writes its rows under fiscal year 3, so a test must not go on with another year
    // current.
    ASSERT_EQ(IdExerciceCourant, 3);
}

// The hooks are global and would otherwise carry over into the next test.
void DeclarationsFixture::TearDown()
{
    RafraichirTauxCotisations = nullptr;
    HorlogeProgramme = nullptr;
    OpenedCompanyFixture::TearDown();
}

void DeclarationsFixture::lignesDeDepart()
{
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Cabinet Martin")}, {QStringLiteral("ACTIVITE"), Activite},
            {QStringLiteral("ENT_CAISSE"), Caisse}, {QStringLiteral("ENT_DOM"), QStringLiteral("F")},
            {QStringLiteral("ENT_CIPAV_PRINC"), QStringLiteral("F")}, {QStringLiteral("ENT_ALSACE"), QStringLiteral("F")},
            {QStringLiteral("ENT_MOSELLE"), QStringLiteral("F")}, {QStringLiteral("SSI"), QStringLiteral("T")},
            {QStringLiteral("ANNEE_SSI"), DebutActivite.year()}, {QStringLiteral("DT_DEBUT_ACT"), DebutActivite.startOfDay()},
            {QStringLiteral("DATE_DEB_ACCRE"), DebutActivite.startOfDay()}, {QStringLiteral("ACCRE"), QLatin1String(Accre ? "T" : "F")},
            {QStringLiteral("PREV_LIB"), QLatin1String(PrevLib ? "T" : "F")}, {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("F")}});
    exercice(1, 2024, Ouvert, Periodicite);
    exercice(2, 2025, Ouvert, Periodicite);
    exercice(3, DebutExercice, QDate(2026, 12, 31), ParDefaut, Periodicite);
}

// 2024 gives 1 and 2026 gives 3; a day outside those years gives an id that lignesDeDepart does
// not create.
int DeclarationsFixture::exerciceDe(const QDate& Jour)
{
    return Jour.year() - 2023;
}

void DeclarationsFixture::recette(
    const QDate& Jour, double Ht, const QString& TypeRecette, const QString& TypeDoc, const QString& Document, bool Debours)
{
    const int annee = exerciceDe(Jour);
    // Numbering restarts in each fiscal year; COALESCE makes the first receipt 1 when the year has
    // none.
    const int id
        = valeur(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM RECETTE WHERE ID_EXERCICE = :E"), {{QStringLiteral("E"), annee}}).toInt();
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), annee}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("RC_DATE"), Jour.startOfDay()}, {QStringLiteral("RC_MONTANT"), Ht}, {QStringLiteral("RC_MONTANT_HT"), Ht},
            {QStringLiteral("RC_MONTANT_TVA"), 0}, {QStringLiteral("RC_TYP_REC"), TypeRecette},
            {QStringLiteral("TYPE_DF"), TypeDoc.isEmpty() ? QVariant() : QVariant(TypeDoc)},
            {QStringLiteral("DF_NUM"), Document.isEmpty() ? QVariant() : QVariant(Document)},
            {QStringLiteral("DF_DEBOURS"), QLatin1String(Debours ? "T" : "F")}});
}

void DeclarationsFixture::document(const QString& Numero, const QString& Type, double Biens, double Services, bool Reglee)
{
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("DF_DATE"), QDate(2026, 1, 5).startOfDay()},
            {QStringLiteral("DF_REGLEE"), QLatin1String(Reglee ? "T" : "F")}, {QStringLiteral("ID_EXERCICE"), 3}});
    // A zero amount gets no line and uses no number: with Biens 0 and Services 50, the services
    // line is number 1.
    int ordre = 0;
    for (const auto& [type, montant] : {std::pair{"Biens", Biens}, std::pair{"Services", Services}})
        if (montant != 0)
            inserer(QStringLiteral("LIGNE_DF"),
                {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("ID_EXERCICE"), 3},
                    {QStringLiteral("DF_LIG"), ++ordre}, {QStringLiteral("TYPE_ART"), QLatin1String(type)}, {QStringLiteral("ART_PU_HT"), montant},
                    {QStringLiteral("ART_PU"), montant}, {QStringLiteral("ART_QTE"), 1}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("00")}});
}
