#pragma once
// The base fixture with the nine parameter objects of the program (company, print settings,
// general parameters, prefixes, folders, printers, layout, logo size, scanner) read from the
// database, as the program makes them at start.

#include "BaseFixture.h"
#include "UClassesParam.h"

struct ParametersFixture : BaseFixture {
    void SetUp() override;
    void TearDown() override;

    // The rows the parameter objects read at start, written before they are made; none unless a
    // folder's fixture gives some.
    virtual void lignesDeDepart() { }
    // Makes the nine objects again from what the database holds now.
    void relireParametres();

private:
    // Each object with the global that the program reads it through.
    template <class Action> void chacun(Action action)
    {
        action(entreprise_, Entreprise);
        action(edition_, ParamEdt);
        action(generaux_, ParamGeneraux);
        action(prefixe_, Prefixe);
        action(chemins_, Chemins);
        action(impression_, ParamImp);
        action(miseEnPage_, ParamMEP);
        action(logo_, ParamTailleLogo);
        action(scanner_, ParamScan);
    }

    std::unique_ptr<TEntreprise> entreprise_;
    std::unique_ptr<TParamEdt> edition_;
    std::unique_ptr<TParamGeneraux> generaux_;
    std::unique_ptr<TPrefixe> prefixe_;
    std::unique_ptr<TChemins> chemins_;
    std::unique_ptr<TParamImp> impression_;
    std::unique_ptr<TParamMEP> miseEnPage_;
    std::unique_ptr<TParamTailleLogo> logo_;
    std::unique_ptr<TParamScan> scanner_;
};
