/*
 * Gives up at once when no settings are loaded or they ask no confirmation.
 */
#include "AnnulationSaisie.h"

#include "Messages.h"
#include "UClassesParam.h"

bool AnnulationConfirmee()
{
    return !ParamGeneraux || !ParamGeneraux->WConfAnnulation()
        || MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?"));
}
