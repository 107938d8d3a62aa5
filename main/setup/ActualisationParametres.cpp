#include "ActualisationParametres.h"

#include "QrSigma.h"
#include "UClassesParam.h"

namespace {

template <class T> void Affecter(T* Objet, const T& Lu)
{
    if (Objet != nullptr)
        *Objet = Lu;
}

// Without pre-printed paper, the company's own registrations decide the four mentions it prints.
void MentionsEntreprise(TParamEdt& Edt)
{
    if (Edt.WPreImprime())
        return;
    TSQuery e;
    e.SetSQL(QStringLiteral("Select CGA, ENT_RCS, ENT_RM, ENT_ASS_PRO From ENTREPRISE"));
    e.Open();
    const auto drapeau = [&e](const char* Colonne) { return e.FieldByName(QLatin1String(Colonne)).AsString() == QLatin1String("T"); };
    Edt.SetMembreCGA(drapeau("CGA"));
    Edt.SetInscritRCS(drapeau("ENT_RCS"));
    Edt.SetInscritRM(drapeau("ENT_RM"));
    Edt.SetAssPro(drapeau("ENT_ASS_PRO"));
}

} // namespace

void ActualiserParametres()
{
    // Everything is read before anything changes, so a failing read leaves every object as it was.
    const TParamGeneraux generaux;
    const TEntreprise entreprise;
    const TPrefixe prefixe;
    TParamEdt edt;
    MentionsEntreprise(edt);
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
