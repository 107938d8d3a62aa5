#pragma once
// "Boite de réception": the five folders, the messages of the one chosen, and what is done with
// them (new, open, reply, reply to all, forward, delete, mark), the sending of the outbox, the
// receiving, and the account. It owns its messaging module while it is open and saves the
// mailbox when it goes.

#include "FAttEnvoiMessage.h"
#include "FEditionMail.h"
#include "MMessagerie.h"

#include <QDialog>

#include <memory>

class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TFrmListMessage : public QDialog, public TVueListeMessages {
    Q_OBJECT
public:
    explicit TFrmListMessage(QWidget* parent = nullptr);
    ~TFrmListMessage() override;

    std::unique_ptr<TMdMessagerie> Module;
    std::unique_ptr<TFrmAttEnvoiMessage> Attente;
    TCompositionFenetres Composition;
    QTreeWidget *tvFolders, *lvMessages;
    QAction *actNewMessage, *actOpenMessage, *actReplyToSender, *actReplyToAll, *actForwardMessage, *actDeleteMessage, *actMarkMessageAsRead,
        *actMarkMessageAsUnread, *actMessageSource;
    QPushButton *BtnNouveau, *BtnRepondre, *BtnRepondreTous, *BtnTransferer, *BtnSupprimer;
    QPushButton *BtnAccount, *BtnEnvoyer, *BtnReceive, *BtnFermer;

    void ViderListe() override;
    void AjouterMessageListe(TclMailMessageItem& Item) override;
    void SelectionnerBrouillons() override;
    bool& OuvertureEnCours() override { return ouvertureEnCours_; }

    TclMailMessageItem* MessageSelectionne() const;
    TclMailMessageStatus DossierSelectionne() const;
    void SelectionnerDossier(TclMailMessageStatus Status);
    void OuvrirMessage(TModeReponse Mode);
    void NouveauMessage();
    void SupprimerMessage();
    // The raw lines of the selected mail, read-only.
    void AfficherSource();
    void ParametrerCompte();
    void MajActions();
    void MajLibellesDossiers();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ListeMessagesModifiee();
    void ActiverCompte();
    bool ouvertureEnCours_ = false;
};

inline TFrmListMessage* FrmListMessage = nullptr;
