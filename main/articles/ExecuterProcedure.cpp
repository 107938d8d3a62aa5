/*
 * Runs a stored procedure on a fresh prepare, clearing its inputs first so that no value of an
 * earlier call remains.
 */
#include "ExecuterProcedure.h"

void ExecuterProcedure(TStoredProc& Procedure, const std::vector<std::pair<const char*, QVariant>>& Entrees)
{
    Procedure.UnPrepare();
    Procedure.Prepare();
    for (int i = 0; i < Procedure.Params().Count(); ++i)
        if (Procedure.Params().Items(i).ParamType() == ptInput)
            Procedure.Params().Items(i).Clear();
    for (const auto& [nom, valeur] : Entrees)
        Procedure.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
    Procedure.ExecProc();
}
