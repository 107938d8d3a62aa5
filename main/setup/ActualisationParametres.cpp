#include "ActualisationParametres.h"

#include "UClassesParam.h"

namespace {

template <class T> void Affecter(T* Objet, const T& Lu)
{
    if (Objet != nullptr)
        *Objet = Lu;
}

} // namespace

void ActualiserParametres()
{
    // Everything is read before anything changes, so a failing read leaves every object as it was.
    const TParamGeneraux generaux;
    const TEntreprise entreprise;
    const TPrefixe prefixe;
    const TParamEdt edt;
    const TParamImp imp;
    const TParamMEP mep;
    const TParamTailleLogo logo;
    const TParamScan scan;
    Affecter(ParamGeneraux, generaux);
    Affecter(Entreprise, entreprise);
    Affecter(Prefixe, prefixe);
    Affecter(ParamEdt, edt);
    Affecter(ParamImp, imp);
    Affecter(ParamMEP, mep);
    Affecter(ParamTailleLogo, logo);
    Affecter(ParamScan, scan);
}
