#include "ComplementFixture.h"

#include "AppSettings.h"

#include <QFileInfo>

void ComplementFixture::SetUp()
{
    BaseFixture::SetUp();
    if (HasFatalFailure())
        return;
    OuvrirRegistre()->setValue(QStringLiteral("Version/Data"), QFileInfo(base().Location).absolutePath());
    complement = std::make_unique<Complement::TMdBaseFactDev>();
    complement->DataModuleCreate();
    Complement::MdBaseFactDev = complement.get();
}

void ComplementFixture::TearDown()
{
    Complement::MdBaseFactDev = nullptr;
    complement.reset();
    BaseFixture::TearDown();
}
