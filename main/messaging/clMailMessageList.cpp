/*
 * Holds the mailbox items and stores them as a stream collection. A change of an item's lines,
 * status or read flag goes through Invalider, which drops the parsed header values and notifies
 * the list; the getters parse again on demand. For additions and removals the list keeps a counter
 * of open update brackets and a pending flag, so that OnChange is called once when the last
 * bracket closes. LoadFromFile empties the list, then fills it within such a bracket.
 */
#include "clMailMessageList.h"

#include "ComposantsFlux.h"
#include "MessageMail.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace {

// Indexed by TclMailMessageStatus, so the order must stay that of the enum: msSent is 2,
// SaveToFile writes the name at position 2, and StatusDeNom turns that position back into msSent.
const std::array<QByteArray, 5> NomsStatus{"msDraft", "msOutbox", "msSent", "msInbox", "msDeleted"};

TclMailMessageStatus StatusDeNom(const QByteArray& Nom)
{
    const auto trouve = std::find(NomsStatus.begin(), NomsStatus.end(), Nom);
    if (trouve == NomsStatus.end())
        throw ErreurFluxComposants(QStringLiteral("Statut de message inconnu : ") + QString::fromLatin1(Nom));
    return static_cast<TclMailMessageStatus>(trouve - NomsStatus.begin());
}

// Reads one item up to and including its end mark. A property that is absent leaves the item's
// default, such as an empty UID.
void LireItem(TLectureFlux& Flux, TclMailMessageItem& Item)
{
    while (Flux.Suivant() != FluxComposants::Fin) {
        const QByteArray nom = Flux.NomCourt();
        if (nom == "MailMessage.Strings") {
            if (Flux.Octet() != FluxComposants::Liste)
                throw ErreurFluxComposants(QStringLiteral("Liste de lignes attendue"));
            QStringList lignes;
            while (Flux.Suivant() != FluxComposants::Fin)
                lignes << Flux.Texte();
            Flux.Octet();
            Item.SetMailMessage(lignes);
        } else if (nom == "Status")
            Item.SetStatus(StatusDeNom(Flux.Identifiant()));
        else if (nom == "MarkedAsRead")
            Item.SetMarkedAsRead(Flux.Booleen());
        else if (nom == "UID")
            Item.SetUID(Flux.Texte());
        else
            throw ErreurFluxComposants(QStringLiteral("Propriété inconnue : ") + QString::fromLatin1(nom));
    }
    Flux.Octet();
}

} // namespace

TclMailMessageItem::TclMailMessageItem(TclMailMessageList& Liste)
    : liste_(Liste)
{
}

void TclMailMessageItem::SetMailMessage(const QStringList& Lignes)
{
    lignes_ = Lignes;
    Invalider();
}

void TclMailMessageItem::SetStatus(TclMailMessageStatus Valeur)
{
    if (Valeur == status_)
        return;
    status_ = Valeur;
    Invalider();
}

void TclMailMessageItem::SetMarkedAsRead(bool Valeur)
{
    if (Valeur == lu_)
        return;
    lu_ = Valeur;
    Invalider();
}

// May notify up to three times: SetMailMessage does so at each call, the other two only when their
// value differs.
void TclMailMessageItem::Assign(const TclMailMessageItem& Source)
{
    SetMailMessage(Source.lignes_);
    SetStatus(Source.status_);
    SetMarkedAsRead(Source.lu_);
}

// The values set here are the ones the getters test for: an empty text, an invalid date or
// priority 0 makes the next call parse again.
void TclMailMessageItem::Invalider()
{
    from_.clear();
    subject_.clear();
    messageId_.clear();
    date_ = QDateTime();
    priority_ = 0;
    liste_.NotifierChangement();
}

void TclMailMessageItem::LireEntete()
{
    const qsizetype separateur = lignes_.indexOf(QString());
    TMessageMail mail;
    mail.LireLignes(separateur < 0 ? lignes_ : lignes_.mid(0, separateur));
    from_ = mail.Expediteur();
    subject_ = mail.Sujet();
    date_ = mail.Date();
    priority_ = static_cast<int>(mail.PrioriteMail());
    messageId_ = mail.MessageID();
}

QString TclMailMessageItem::From()
{
    if (from_.isEmpty())
        LireEntete();
    return from_;
}

QString TclMailMessageItem::Subject()
{
    if (subject_.isEmpty())
        LireEntete();
    return subject_;
}

QDateTime TclMailMessageItem::Date()
{
    if (!date_.isValid())
        LireEntete();
    return date_;
}

int TclMailMessageItem::Priority()
{
    if (priority_ == 0)
        LireEntete();
    return priority_;
}

QString TclMailMessageItem::MessageID()
{
    if (messageId_.isEmpty())
        LireEntete();
    return messageId_;
}

TclMailMessageItem* TclMailMessageList::Ajouter()
{
    DebutMiseAJour();
    items_.push_back(std::make_unique<TclMailMessageItem>(*this));
    changementEnAttente_ = true;
    FinMiseAJour();
    return items_.back().get();
}

void TclMailMessageList::Supprimer(TclMailMessageItem* Item)
{
    const auto trouve = std::find_if(items_.begin(), items_.end(), [Item](const auto& item) { return item.get() == Item; });
    if (trouve == items_.end())
        return;
    // The item is freed here, before the notification, so a handler of OnChange must not use a
    // pointer to it.
    items_.erase(trouve);
    changementEnAttente_ = true;
    if (miseAJour_ == 0) {
        changementEnAttente_ = false;
        NotifierChangement();
    }
}

void TclMailMessageList::Vider()
{
    items_.clear();
    NotifierChangement();
}

void TclMailMessageList::FinMiseAJour()
{
    // With two brackets open, the first call brings the counter to 1 and stays silent, the second
    // brings it to 0 and notifies. The flag is cleared first, so a change made by the handler
    // counts as a new one.
    if (--miseAJour_ == 0 && changementEnAttente_) {
        changementEnAttente_ = false;
        NotifierChangement();
    }
}

TclMailMessageItem* TclMailMessageList::ChercherUID(const QString& Uid) const
{
    for (const auto& item : items_)
        if (item->UID() == Uid)
            return item.get();
    return nullptr;
}

void TclMailMessageList::NotifierChangement()
{
    if (OnChange)
        OnChange(*this);
}

void TclMailMessageList::LoadFromFile(const QString& Chemin)
{
    Vider();
    QFile fichier(Chemin);
    if (!OuvrirFichierFlux(fichier, QIODevice::ReadOnly))
        return;
    TLectureFlux flux(fichier);
    DebutMiseAJour();
    try {
        flux.Octet();
        while (flux.Suivant() != FluxComposants::Fin) {
            // An integer may stand before an item; it is read and dropped, and SaveToFile writes
            // none.
            if (flux.Suivant() != FluxComposants::Liste)
                flux.Entier();
            if (flux.Octet() != FluxComposants::Liste)
                throw ErreurFluxComposants(QStringLiteral("Message attendu"));
            // The item joins the list before it is read, so damage inside it still leaves the
            // properties read up to there.
            items_.push_back(std::make_unique<TclMailMessageItem>(*this));
            changementEnAttente_ = true;
            LireItem(flux, *items_.back());
        }
        flux.Octet();
    } catch (...) {
        // The bracket is closed on an error too; otherwise the counter would stay above 0 and
        // later additions would not notify.
        FinMiseAJour();
        throw;
    }
    FinMiseAJour();
}

void TclMailMessageList::SaveToFile(const QString& Chemin) const
{
    QFile fichier(Chemin);
    OuvrirFichierFlux(fichier, QIODevice::WriteOnly);
    TEcritureFlux flux(fichier);
    flux.Octet(FluxComposants::Collection);
    for (const auto& item : items_) {
        flux.Octet(FluxComposants::Liste);
        if (!item->MailMessage().isEmpty()) {
            flux.NomCourt("MailMessage.Strings");
            flux.Octet(FluxComposants::Liste);
            for (const QString& ligne : item->MailMessage())
                flux.Texte(ligne);
            flux.Octet(FluxComposants::Fin);
        }
        flux.NomCourt("Status");
        flux.Identifiant(NomsStatus.at(item->Status()));
        flux.NomCourt("MarkedAsRead");
        flux.Booleen(item->MarkedAsRead());
        if (!item->UID().isEmpty()) {
            flux.NomCourt("UID");
            flux.Texte(item->UID());
        }
        flux.Octet(FluxComposants::Fin);
    }
    flux.Octet(FluxComposants::Fin);
    flux.Vider();
}
