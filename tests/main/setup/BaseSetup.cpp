/*
 * Prepares the global state that the tests run on and gives it back afterwards: an installed
 * database, the data module opened on it and the parameter objects, reached through global
 * pointers. Sql and Valeur then run statements with named parameters on that database, so SetUp
 * has to succeed before either is called.
 */
#include "BaseSetup.h"

#include "Globales.h"
#include "UClassesParam.h"
#include "ValeurSql.h"

void BaseSetup::SetUp()
{
    home.installDatabase();
    WErreur = false;
    module = std::make_unique<TMdBaseFactDev>();
    // A failed ASSERT leaves SetUp at once, so the pointers below keep their earlier value, null
    // after a previous TearDown.
    ASSERT_TRUE(module->DataModuleCreate());
    MdBaseFactDev = module.get();
    Entreprise = new TEntreprise;
    ParamEdt = new TParamEdt;
    ParamGeneraux = new TParamGeneraux;
    Prefixe = new TPrefixe;
    Chemins = new TChemins;
    ParamImp = new TParamImp;
    ParamMEP = new TParamMEP;
    ParamTailleLogo = new TParamTailleLogo;
    ParamScan = new TParamScan;
}

void BaseSetup::TearDown()
{
    delete Entreprise;
    delete ParamEdt;
    delete ParamGeneraux;
    delete Prefixe;
    delete Chemins;
    delete ParamImp;
    delete ParamMEP;
    delete ParamTailleLogo;
    delete ParamScan;
    Entreprise = nullptr;
    ParamEdt = nullptr;
    ParamGeneraux = nullptr;
    Prefixe = nullptr;
    Chemins = nullptr;
    ParamImp = nullptr;
    ParamMEP = nullptr;
    ParamTailleLogo = nullptr;
    ParamScan = nullptr;
    // Cleared before the module it points to is destroyed; the unique_ptr is the owner.
    MdBaseFactDev = nullptr;
    module.reset();
}

void BaseSetup::Sql(const QString& Texte, const QVariantMap& Parametres)
{
    std::vector<std::pair<QString, QVariant>> p;
    for (auto it = Parametres.begin(); it != Parametres.end(); ++it)
        p.emplace_back(it.key(), it.value());
    Base().ExecSQL(Texte, p);
}

QVariant BaseSetup::Valeur(const QString& Select, const QVariantMap& Parametres)
{
    ParametresSql parametres;
    for (auto it = Parametres.begin(); it != Parametres.end(); ++it)
        parametres.emplace_back(it.key(), it.value());
    return ValeurSql(Base(), Select, parametres);
}
