#pragma once
// What the messaging data module asks of its screens: the wait window of a send or receive run,
// the compose entry points, and the mailbox window while it is open.

#include <QStringList>

class TclMailMessageItem;

class TVueAttenteMessagerie {
public:
    virtual ~TVueAttenteMessagerie() = default;
    virtual void DebutEnvoi(int Nombre) = 0;
    virtual void DebutReception(int Nombre) = 0;
    virtual void InitProgression(int Maximum) = 0;
    // Processes the pending window messages, which is when a click on Stop is seen.
    virtual void Progression(int Position) = 0;
    virtual void Masquer() = 0;
};

// Each opens the compose window on Lignes: 2 when the user sends (Lignes rebuilt), 1 when the
// user keeps a draft (Lignes rebuilt), 0 when the edit is dropped (Lignes untouched).
class TVueComposition {
public:
    virtual ~TVueComposition() = default;
    virtual int EditerMessageAvecFichier(QStringList& Lignes, const QString& Fichier, int ModeHtml) = 0;
    virtual int EditerNouveauMessage(QStringList& Lignes, int ModeHtml) = 0;
};

class TVueListeMessages {
public:
    virtual ~TVueListeMessages() = default;
    // The rows shown emptied, within one update of the list.
    virtual void ViderListe() = 0;
    virtual void AjouterMessageListe(TclMailMessageItem& Item) = 0;
    virtual void SelectionnerBrouillons() = 0;
    // Set while a message is opened or composed, against a second one meanwhile.
    virtual bool& OuvertureEnCours() = 0;
};
