#pragma once
// The add-on on a company's database with the installation's INSEE account on a scripted server
// of the test; the account's settings go with the test.

#include "ComplementFixture.h"
#include "ServeursHttp.h"

struct InseeFixture : ComplementFixture {
    void TearDown() override;
    // The account on that server, its certificate trusted, the secret stored protected.
    void Compte(const ServeurScripte& Serveur);
};
