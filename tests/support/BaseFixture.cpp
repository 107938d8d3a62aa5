/*
 * Gives each test a fresh database, a connected data module and global variables at their starting
 * values. The database is installed first, then the globals are reset, and the module connects
 * last, before its global pointer is set. The SQL helpers go through that module's connection, so
 * they can be used only after a successful set-up.
 */
#include "BaseFixture.h"

#include "Globales.h"
#include "ModalDriver.h"

namespace {

// Also called at the end of a test, so that a fiscal year or an error flag it set does not reach
// the next one.
void EtatDeDepart()
{
    WErreur = false;
    RelanceRequise = false;
    IdExerciceCourant = 0;
    DebutExerciceCourant = QDate();
    FinExerciceCourant = QDate();
    ExerciceCourantCloture = false;
    TypeDFCourant.clear();
}

} // namespace

void BaseFixture::SetUp()
{
    home.installDatabase();
    EtatDeDepart();
    module = std::make_unique<TMdBaseFactDev>();
    // Returns on failure, so the global pointer never receives a module that did not connect.
    ASSERT_TRUE(module->DataModuleCreate());
    MdBaseFactDev = module.get();
}

void BaseFixture::TearDown()
{
    ExpectModalStepsDone();
    // The module is destroyed later, with the fixture; clearing the pointer first keeps it from
    // dangling.
    MdBaseFactDev = nullptr;
    EtatDeDepart();
}

void BaseFixture::sql(const QString& texte, const ParametresSql& parametres)
{
    base().ExecSQL(texte, parametres);
}

// Columns CODE and NOM of a table T give "INSERT INTO T (CODE, NOM) VALUES (:CODE, :NOM)". Names
// go into the text as they are and only values are bound. At least one column is needed.
void BaseFixture::inserer(const QString& table, const ParametresSql& colonnes)
{
    QStringList noms, marques;
    for (const auto& colonne : colonnes) {
        noms << colonne.first;
        marques << QLatin1Char(':') + colonne.first;
    }
    sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, noms.join(QStringLiteral(", ")), marques.join(QStringLiteral(", "))), colonnes);
}

void BaseFixture::exercice(int Id, const QDate& Debut, const QDate& Fin, EtatExercice Etat, const char* Calcul)
{
    sql(InsertionExercice, ParametresExercice(Id, Debut, Fin, Etat, Calcul));
}

void BaseFixture::exercice(int Id, int Annee, EtatExercice Etat, const char* Calcul)
{
    sql(InsertionExercice, ParametresExercice(Id, Annee, Etat, Calcul));
}

QVariant BaseFixture::valeur(const QString& select, const ParametresSql& parametres)
{
    return ValeurSql(base(), select, parametres);
}
