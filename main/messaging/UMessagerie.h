#pragma once
// The built-in mail client around one mail sent from another screen: the messaging module with
// its wait window and compose windows, its mailbox and account read (CreerMessagerie), then the
// mailbox saved and everything freed (LibererMessagerie, also on error).

#include "FAttEnvoiMessage.h"
#include "FEditionMail.h"
#include "MMessagerie.h"

class TMessagerie {
public:
    // A file that cannot be read is said in an error box (ChargerFichiers); a damaged mailbox keeps
    // what was read before the damage, and the account.
    TMessagerie();
    ~TMessagerie();
    TMessagerie(const TMessagerie&) = delete;
    TMessagerie& operator=(const TMessagerie&) = delete;

    TMdMessagerie Module;
    TFrmAttEnvoiMessage Attente;
    TCompositionFenetres Composition;
};

// The send-by-mail road of a built-in account: Destinataires in To (in Cci for a blind copy),
// the file attached when one is given, else Corps as the text.
bool EnvoyerMailIntegre(const QString& Sujet, const QString& Corps, const QString& Destinataires, const QString& PieceJointe, int Classe);
