#include "ComptabilisationRecette.h"

#include "MFactures.h"
#include "MFactures_AA.h"
#include "MFactures_AC.h"
#include "OutilsFactures.h"
#include "UStdCom1.h"

using factures::non;
using factures::oui;

TComptabilisationRecette::TComptabilisationRecette(TMdFactures* Ventes)
    : ventes_(Ventes)
{
}

TComptabilisationRecette::~TComptabilisationRecette()
{
    if (acomptes_ && MdFactures_AC == acomptes_.get())
        MdFactures_AC = nullptr;
    if (avoirsAcompte_ && MdFactures_AA == avoirsAcompte_.get())
        MdFactures_AA = nullptr;
}

void TComptabilisationRecette::Comptabiliser(const QString& Client, const QString& Type, const QString& Num, int IdRecette, int Ordre)
{
    try {
        if (Type == QLatin1String("AC")) {
            if (!MdFactures_AC) {
                acomptes_ = std::make_unique<TMdFactures_AC>();
                MdFactures_AC = acomptes_.get();
            }
            MdFactures_AC->Transfert_Compta_Validation_AC(Client, Type, Num, IdRecette, Ordre, true);
        } else if (Type == QLatin1String("AA")) {
            if (!MdFactures_AA) {
                avoirsAcompte_ = std::make_unique<TMdFactures_AA>();
                MdFactures_AA = avoirsAcompte_.get();
            }
            MdFactures_AA->Transfert_Compta_Validation_AA(Client, Type, Num, IdRecette, Ordre, true, oui, non);
        } else {
            if (!ventes_) {
                ventesPropres_ = std::make_unique<TMdFactures>();
                ventes_ = ventesPropres_.get();
            }
            ventes_->Transfert_Compta_Validation(Client, Type, Num, IdRecette, Ordre, true, oui, non);
        }
    } catch (const std::exception& e) {
        MontrerEchecEcriture(e);
    }
}
