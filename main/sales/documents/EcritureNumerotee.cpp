/*
 * Runs a write inside a transaction and draws its document numbers there. When a number has to be
 * typed, Tirer throws ENumeroASaisir through the caller's code, EcrireNumerote catches it once the
 * transaction is gone, asks the user and starts the write over. AppliquerAvecAcomptes adds the
 * numbering of pending deposits and undoes it in memory when the write does not go through, since
 * a rollback only restores the database.
 */
#include "EcritureNumerotee.h"

#include "RegistreFenetres.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "Messages.h"
#include "NumerotationDocuments.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UStdCom1.h"

#include <algorithm>

namespace {

// A number to type by hand for the draw of that rank, the reason the pattern gave none first.
struct ENumeroASaisir {
    size_t Rang;
    QString Type;
    QString Raison;
};

} // namespace

QString TNumerosEcriture::Tirer(const QString& Type, const QDate& Date)
{
    const size_t rang = rang_++;
    if (rang < saisis_.size())
        return saisis_[rang];
    // Manual numbering leaves before any series is touched for this draw.
    if (NumerotationManuelle(Type))
        throw ENumeroASaisir{rang, Type, {}};
    QString numero;
    try {
        // Deposits and the credit notes on them have series of their own.
        if (Type == QLatin1String("AV"))
            MdBaseFactDev->Num_Fact_AV(numero, Date);
        else if (Type == QLatin1String("AA"))
            MdBaseFactDev->Num_Fact_AA(numero, Date);
        else if (Type == QLatin1String("AC"))
            MdBaseFactDev->Num_Fact_AC(numero, Date);
        else
            MdBaseFactDev->Num_Fact(Type, numero, Date);
    } catch (const ENumerotationImpossible& e) {
        // The reason travels with the exception because no message may be shown while the
        // transaction is open.
        throw ENumeroASaisir{rang, Type, e.Message};
    }
    if (numero.isEmpty())
        throw ENumeroASaisir{rang, Type, {}};
    return numero;
}

bool EcrireNumerote(const std::function<void(TNumerosEcriture&, TTransactionGuard&)>& Ecrire)
{
    TNumerosEcriture numeros;
    for (;;) {
        try {
            // Declared inside the try block, so it is destroyed before the handler below runs and
            // opens its window.
            TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
            numeros.rang_ = 0;
            Ecrire(numeros, transaction);
            transaction.Commit();
            return true;
        } catch (const ENumeroASaisir& saisie) {
            // Rolled back: the series are free while the user reads and types.
            if (!saisie.Raison.isEmpty())
                MessageDlgErreur(saisie.Raison);
            QString numero;
            // A number made only of spaces counts as none given.
            if (!Fenetres::SaisieNumFact(saisie.Type, numero) || numero.trimmed().isEmpty())
                return false;
            numeros.saisis_.resize(saisie.Rang);
            numeros.saisis_.push_back(numero);
        }
    }
}

bool AppliquerAvecAcomptes(TNumerosEcriture& Numeros, TTransactionGuard& Transaction, TDataSet& Acomptes, const std::vector<TDataSet*>& Ecrits)
{
    std::vector<int> numerotes;
    // A deposit still being entered keeps its changes for its own post.
    const bool aNumeroter = Acomptes.State() == dsBrowse;
    // Puts NumTemporaire back on the deposits numbered by this call and on no others. Without it a
    // second run would take them for numbered and keep numbers that the rollback gave back.
    const auto sansNumero = [&] {
        if (!numerotes.empty())
            EcrireLignesInserees(Acomptes, [&](int Rang) {
                if (std::find(numerotes.begin(), numerotes.end(), Rang) != numerotes.end())
                    Acomptes.FieldByName(QStringLiteral("DF_NUM")).SetAsString(NumTemporaire);
            });
    };
    try {
        if (aNumeroter)
            EcrireLignesInserees(Acomptes, [&](int Rang) {
                TField& numero = Acomptes.FieldByName(QStringLiteral("DF_NUM"));
                if (numero.AsString() != NumTemporaire)
                    return;
                numero.SetAsString(Numeros.Tirer(QStringLiteral("AC"), Acomptes.FieldByName(QStringLiteral("DF_DATE_ACT")).AsDateTime().date()));
                // Noted only after the field is written, so when a later draw throws, the list
                // holds exactly the deposits to reset.
                numerotes.push_back(Rang);
            });
        // ErreurMiseAJour is shared beyond this function: it is lowered first so that an older
        // failure is not mistaken for this one, and raised again below on any refusal.
        ErreurMiseAJour = false;
        if (Transaction.ApplyUpdates(Ecrits) && !ErreurMiseAJour)
            return true;
    } catch (...) {
        sansNumero();
        throw;
    }
    ErreurMiseAJour = true;
    sansNumero();
    return false;
}

void EcrireAvecAcomptes(TDataSet& Acomptes, const std::vector<TDataSet*>& Ecrits)
{
    const TSablier sablier;
    if (!EcrireNumerote([&](TNumerosEcriture& Numeros, TTransactionGuard& Transaction) {
            // Abort throws past the Commit of EcrireNumerote, so a refused record leaves nothing
            // committed.
            if (!AppliquerAvecAcomptes(Numeros, Transaction, Acomptes, Ecrits))
                Abort();
        }))
        Abort();
}

void NumeroAffiche(TField& Numero)
{
    // Only the displayed text changes; the field still holds NumTemporaire for the code that looks
    // for it.
    Numero.OnGetText = [](TField& f, QString& Texte, bool) { Texte = f.AsString() == NumTemporaire ? QString() : f.AsString(); };
}

QString NumeroAvantEcriture(const QString& Type)
{
    if (!NumerotationManuelle(Type))
        return NumTemporaire;
    QString numero;
    if (!Fenetres::SaisieNumFact(Type, numero) || numero.trimmed().isEmpty())
        return {};
    return numero;
}
