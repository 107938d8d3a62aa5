/*
 * Sets up and drives the CA12 report module for the tests. The program clock is fixed before the
 * module is created and its header opened, because the opening period depends on it. Teardown goes
 * the other way: module, clock, then the lines. The helpers compute into a fresh record, then read
 * or write its boxes.
 */
#include "RapportRecapCA12Fixture.h"

#include "Horloge.h"
#include "UClassesParam.h"

void RapportRecapCA12Fixture::SetUp()
{
    HorlogeProgramme = [] { return QDateTime(QDate(2025, 2, 15), QTime(9, 0)); };
    LignesTVAFixture::SetUp();
    md = std::make_unique<TMdRapportRecapTVACA12>();
    md->OuvrirEntete();
    base("D");
}

void RapportRecapCA12Fixture::TearDown()
{
    md.reset();
    HorlogeProgramme = nullptr;
    LignesTVAFixture::TearDown();
}

void RapportRecapCA12Fixture::base(const char* Gestion)
{
    ParamGeneraux->SetGestionTVA(QString::fromLatin1(Gestion));
}

void RapportRecapCA12Fixture::calculer()
{
    md->NouveauRapport();
    md->CalculRapport();
}

double RapportRecapCA12Fixture::caseRapport(const char* Champ) const
{
    return md->Case(QString::fromLatin1(Champ));
}

QString RapportRecapCA12Fixture::texte(const char* Champ) const
{
    return md->CdsRapportTVA.FieldByName(QString::fromLatin1(Champ)).DisplayText().trimmed();
}

void RapportRecapCA12Fixture::saisir(const char* Champ, double Valeur)
{
    md->CdsRapportTVA.FieldByName(QString::fromLatin1(Champ)).SetAsFloat(Valeur);
}
