#pragma once
// The parameters fixture with the company's data opened by the program's own opening routine:
// the current fiscal year settled from EXERCICES and the VAT-rate table loaded, as at start-up. A
// folder's fixture writes its company and fiscal years in lignesDeDepart, so that the opening
// finds them; the program clock, when a test fixes it, is set before this SetUp.

#include "ParametersFixture.h"

struct OpenedCompanyFixture : ParametersFixture {
    void SetUp() override;
    void TearDown() override;
};
