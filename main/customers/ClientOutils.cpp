/*
 * Small helpers that stop an entry or a save by ending in Abort, and one that prepares a stored
 * procedure on the main database.
 */
#include "ClientOutils.h"

#include "VueClient.h"
#include "Messages.h"
#include "UStdCom1.h"
#include "VclDeriv.h"

const QString ModeleSQLCodePostaux = QStringLiteral("Select CODE_POSTAL, VILLE, CODE_INSEE From CODE_POSTAUX%1%2");

void RefuserSaisie(const QString& Message, TVueSaisieClient* Vue, const QString& Page, const QString& Controle)
{
    if (!Message.isEmpty())
        MessageDlgErreur(Message);
    if (Vue)
        Vue->MontrerControle(Page, Controle);
    Abort();
}

void RefuserSi(const QString& Message, TVueSaisieClient* Vue, const QString& Page, const QString& Controle)
{
    // An empty message means that the check passed and the caller goes on, whereas RefuserSaisie
    // refuses even without a message.
    if (!Message.isEmpty())
        RefuserSaisie(Message, Vue, Page, Controle);
}

void ValiderOuEchouer(TSDataBase& Base, const std::vector<TDataSet*>& DataSets)
{
    if (!ValiderMisesAJour(Base, DataSets))
        Abort();
}

void PreparerProcedure(TSStoredProc& Procedure)
{
    // The database name is set before Prepare; with no main database the procedure keeps its own.
    if (TSDataBase* base = BasePrincipale())
        Procedure.DatabaseName = base->DatabaseName;
    Procedure.UnPrepare();
    Procedure.Prepare();
}
