/*
 * Builds the parameter objects from rows written first, and drops them before the base fixture
 * ends.
 */
#include "ParametersFixture.h"

#include <type_traits>

void ParametersFixture::SetUp()
{
    BaseFixture::SetUp();
    if (HasFatalFailure())
        return;
    lignesDeDepart();
    relireParametres();
}

void ParametersFixture::TearDown()
{
    chacun([](auto& objet, auto*& global) {
        global = nullptr;
        objet.reset();
    });
    BaseFixture::TearDown();
}

void ParametersFixture::relireParametres()
{
    // The global is cleared before its object is replaced, so it is never left on a freed one.
    chacun([](auto& objet, auto*& global) {
        global = nullptr;
        objet = std::make_unique<typename std::decay_t<decltype(objet)>::element_type>();
        global = objet.get();
    });
}
