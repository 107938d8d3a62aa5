/*
 * Posts a document and then its receipt line to the books, choosing the sales module by document
 * type: AC, AA, or the ordinary sales posting for the others. The AC and AA modules are reached
 * through their global pointers; when one is null it is created here, owned here and published in
 * the global, so later calls reuse it until this object is destroyed.
 */
#include "ComptabilisationRecette.h"

#include "MFactures.h"
#include "MFactures_AA.h"
#include "MFactures_AC.h"
#include "OutilsDonnees.h"
#include "UStdCom1.h"

using donnees::non;
using donnees::oui;

TComptabilisationRecette::TComptabilisationRecette(TMdFactures* Ventes)
    : ventes_(Ventes)
{
}

TComptabilisationRecette::~TComptabilisationRecette()
{
    // Only a module created here is withdrawn from its global. This runs before the owning members
    // are freed, so the global never points to a deleted module.
    if (acomptes_ && MdFactures_AC == acomptes_.get())
        MdFactures_AC = nullptr;
    if (avoirsAcompte_ && MdFactures_AA == avoirsAcompte_.get())
        MdFactures_AA = nullptr;
}

void TComptabilisationRecette::Comptabiliser(const QString& Client, const QString& Type, const QString& Num, int IdRecette, int Ordre)
{
    // A document the payment has just validated is posted first: its receipt dates a share of
    // the document's entry, and a posted document is not posted again.
    try {
        // For receipt 120, order 2, the first pass sends 0, 0, false and the second 120, 2, true.
        for (const bool reglement : {false, true}) {
            const int recette = reglement ? IdRecette : 0, ordre = reglement ? Ordre : 0;
            if (Type == QLatin1String("AC")) {
                if (!MdFactures_AC) {
                    acomptes_ = std::make_unique<TMdFactures_AC>();
                    MdFactures_AC = acomptes_.get();
                }
                MdFactures_AC->Transfert_Compta_Validation_AC(Client, Type, Num, recette, ordre, reglement);
            } else if (Type == QLatin1String("AA")) {
                if (!MdFactures_AA) {
                    avoirsAcompte_ = std::make_unique<TMdFactures_AA>();
                    MdFactures_AA = avoirsAcompte_.get();
                }
                MdFactures_AA->Transfert_Compta_Validation_AA(Client, Type, Num, recette, ordre, reglement, oui, non);
            } else {
                if (!ventes_) {
                    ventesPropres_ = std::make_unique<TMdFactures>();
                    ventes_ = ventesPropres_.get();
                }
                ventes_->Transfert_Compta_Validation(Client, Type, Num, recette, ordre, reglement, oui, non);
            }
        }
    } catch (const std::exception& e) {
        // The try surrounds both passes, so a failure on the document also skips its receipt line.
        MontrerEchecEcriture(e);
    }
}
