#pragma once
// The add-on on a company's database: the main program's ground (BaseFixture), with the add-on's
// settings naming the main program's database folder, as the installation writes them, and the
// add-on's base data module created and bound to it as its start-up does.

#include "BaseFixture.h"
#include "MBaseFactDevComplement.h"

#include <memory>

struct ComplementFixture : BaseFixture {
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<Complement::TMdBaseFactDev> complement;
};
