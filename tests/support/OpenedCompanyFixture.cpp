/*
 * Opens the company once the parameter objects exist, and empties the VAT tables before the base
 * teardown.
 */
#include "OpenedCompanyFixture.h"

#include "TotauxDocument.h"
#include "UOuvertureDossier.h"

void OpenedCompanyFixture::SetUp()
{
    ParametersFixture::SetUp();
    if (HasFatalFailure())
        return;
    OuvertureDossierEntreprise();
}

void OpenedCompanyFixture::TearDown()
{
    TabTVA.clear();
    TabTauxTVA.clear();
    ParametersFixture::TearDown();
}
