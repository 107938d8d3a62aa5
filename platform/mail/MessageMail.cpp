#include "MessageMail.h"

#include "ServeurMail.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <vmime/contentDispositionField.hpp>
#include <vmime/contentTypeField.hpp>
#include <vmime/vmime.hpp>

namespace {

std::string Octets(const QString& Texte)
{
    return Texte.toStdString();
}

QString Utf8(const std::string& Texte)
{
    return QString::fromStdString(Texte);
}

QString TexteConverti(const vmime::text& Texte)
{
    return Utf8(Texte.getConvertedText(vmime::charsets::UTF_8));
}

vmime::shared_ptr<const vmime::headerField> Champ(const vmime::header& Entete, const char* Nom)
{
    return Entete.findField(Nom);
}

QString FormeBoite(const vmime::mailbox& Boite)
{
    return FormeAffichee(TexteConverti(Boite.getName()), Utf8(Boite.getEmail().toString()));
}

// The mailboxes of an address field, groups flattened.
std::vector<vmime::shared_ptr<vmime::mailbox>> Boites(const vmime::header& Entete, const char* Nom)
{
    std::vector<vmime::shared_ptr<vmime::mailbox>> boites;
    const auto champ = Champ(Entete, Nom);
    if (!champ)
        return boites;
    const auto liste = champ->getValue<vmime::addressList>();
    if (!liste)
        return boites;
    const auto aplatie = liste->toMailboxList();
    for (size_t i = 0; i < aplatie->getMailboxCount(); ++i)
        boites.push_back(aplatie->getMailboxAt(i));
    return boites;
}

QStringList Formes(const vmime::header& Entete, const char* Nom, bool Nues)
{
    QStringList formes;
    for (const auto& boite : Boites(Entete, Nom))
        formes << (Nues ? Utf8(boite->getEmail().toString()) : FormeBoite(*boite));
    return formes;
}

// "Nom <adresse>", "\"Nom\" <adresse>" or a bare address; the name in Unicode, encoded when
// the header is written.
vmime::mailbox BoiteDe(const QString& Adresse)
{
    const qsizetype ouvrant = Adresse.lastIndexOf(QLatin1Char('<'));
    const qsizetype fermant = Adresse.lastIndexOf(QLatin1Char('>'));
    if (ouvrant < 0 || fermant < ouvrant)
        return vmime::mailbox(vmime::emailAddress(Octets(Adresse.trimmed())));
    QString nom = Adresse.left(ouvrant).trimmed();
    if (nom.size() >= 2 && nom.startsWith(QLatin1Char('"')) && nom.endsWith(QLatin1Char('"')))
        nom = nom.mid(1, nom.size() - 2);
    const vmime::emailAddress adresse(Octets(Adresse.mid(ouvrant + 1, fermant - ouvrant - 1).trimmed()));
    if (nom.isEmpty())
        return vmime::mailbox(adresse);
    // One word, so that its spaces survive the encoding (split into words, a space between an
    // encoded word and a plain one is lost).
    return vmime::mailbox(vmime::text(vmime::word(Octets(nom), vmime::charset(vmime::charsets::UTF_8))), adresse);
}

void DefinirListe(vmime::header& Entete, const char* Nom, const QString& Adresses)
{
    const QStringList adresses = DecouperAdresses(Adresses);
    if (adresses.isEmpty()) {
        if (const auto champ = Entete.findField(Nom))
            Entete.removeField(champ);
        return;
    }
    vmime::addressList liste;
    for (const QString& adresse : adresses)
        liste.appendAddress(vmime::make_shared<vmime::mailbox>(BoiteDe(adresse)));
    Entete.getField(Nom)->setValue(liste);
}

void RetirerChamp(vmime::header& Entete, const char* Nom)
{
    while (const auto champ = Entete.findField(Nom))
        Entete.removeField(champ);
}

QString TypeDe(const vmime::header& Entete)
{
    const auto champ = Entete.findField<vmime::contentTypeField>(vmime::fields::CONTENT_TYPE);
    if (!champ)
        return QStringLiteral("text/plain");
    return Utf8(champ->getValue<vmime::mediaType>()->generate()).toLower();
}

QString NomFichierDe(const vmime::header& Entete)
{
    if (const auto disposition = Entete.findField<vmime::contentDispositionField>(vmime::fields::CONTENT_DISPOSITION))
        if (disposition->hasFilename())
            return Utf8(disposition->getFilename().getConvertedText(vmime::charsets::UTF_8));
    if (const auto type = Entete.findField<vmime::contentTypeField>(vmime::fields::CONTENT_TYPE))
        if (const auto nom = type->findParameter("name"))
            return Utf8(nom->getValue().getConvertedText(vmime::charsets::UTF_8));
    return QString();
}

void Parcourir(const vmime::bodyPart& Partie, QList<TMessageMail::Partie>& Parties)
{
    const auto corps = Partie.getBody();
    if (corps->getPartCount() > 0) {
        for (size_t i = 0; i < corps->getPartCount(); ++i)
            Parcourir(*corps->getPartAt(i), Parties);
        return;
    }
    const vmime::header& entete = *Partie.getHeader();
    TMessageMail::Partie partie;
    partie.TypeContenu = TypeDe(entete);
    partie.NomFichier = NomFichierDe(entete);
    if (const auto id = entete.findField(vmime::fields::CONTENT_ID))
        partie.IdContenu = Utf8(id->getValue<vmime::messageId>()->getId());
    if (const auto disposition = entete.findField(vmime::fields::CONTENT_DISPOSITION))
        partie.EnLigne = disposition->getValue<vmime::contentDisposition>()->getName() == vmime::contentDispositionTypes::INLINE;
    else
        partie.EnLigne = !partie.IdContenu.isEmpty();
    std::string decode;
    vmime::utility::outputStreamStringAdapter sortie(decode);
    corps->getContents()->extract(sortie);
    if (partie.TypeContenu.startsWith(QLatin1String("text/"))) {
        std::string utf8;
        vmime::charset::convert(decode, utf8, corps->getCharset(), vmime::charsets::UTF_8);
        decode = utf8;
    }
    partie.Contenu = QByteArray::fromStdString(decode);
    Parties << partie;
}

vmime::shared_ptr<vmime::bodyPart> PartieTexte(const QString& Texte, const char* SousType)
{
    auto partie = vmime::make_shared<vmime::bodyPart>();
    auto type = partie->getHeader()->ContentType();
    type->setValue(vmime::mediaType("text", SousType));
    vmime::dynamicCast<vmime::contentTypeField>(type)->setCharset(vmime::charset(vmime::charsets::UTF_8));
    partie->getHeader()->ContentTransferEncoding()->setValue(vmime::encoding(vmime::encodingTypes::QUOTED_PRINTABLE));
    partie->getBody()->setContents(vmime::make_shared<vmime::stringContentHandler>(Octets(Texte)));
    return partie;
}

vmime::shared_ptr<vmime::bodyPart> PartieMultiple(const char* SousType)
{
    auto partie = vmime::make_shared<vmime::bodyPart>();
    partie->getHeader()->ContentType()->setValue(vmime::mediaType("multipart", SousType));
    return partie;
}

vmime::shared_ptr<vmime::bodyPart> PartieFichier(const QByteArray& Octets, const QString& TypeContenu, const QString& Nom, bool EnLigne)
{
    auto partie = vmime::make_shared<vmime::bodyPart>();
    auto entete = partie->getHeader();
    const vmime::word nom(Nom.toStdString(), vmime::charset(vmime::charsets::UTF_8));
    entete->ContentType()->setValue(vmime::mediaType(TypeContenu.toStdString()));
    vmime::dynamicCast<vmime::contentTypeField>(entete->ContentType())->appendParameter(vmime::make_shared<vmime::parameter>("name", nom));
    entete->ContentDisposition()->setValue(
        vmime::contentDisposition(EnLigne ? vmime::contentDispositionTypes::INLINE : vmime::contentDispositionTypes::ATTACHMENT));
    vmime::dynamicCast<vmime::contentDispositionField>(entete->ContentDisposition())->setFilename(nom);
    entete->ContentTransferEncoding()->setValue(vmime::encoding(vmime::encodingTypes::BASE64));
    partie->getBody()->setContents(vmime::make_shared<vmime::stringContentHandler>(Octets.toStdString()));
    return partie;
}

QString TypeFichier(const QString& Chemin)
{
    const QString suffixe = QFileInfo(Chemin).suffix().toLower();
    if (suffixe == QLatin1String("pdf"))
        return QStringLiteral("application/pdf");
    if (suffixe == QLatin1String("jpg") || suffixe == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (suffixe == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (suffixe == QLatin1String("txt"))
        return QStringLiteral("text/plain");
    return QStringLiteral("application/octet-stream");
}

// The part of the message's body, moved into a part of its own.
void Adopter(vmime::bodyPart& Parent, const vmime::shared_ptr<vmime::bodyPart>& Enfant)
{
    Parent.getBody()->appendPart(Enfant);
}

// The whole message takes the root part's header fields of content and its body.
void Installer(vmime::message& Message, const vmime::shared_ptr<vmime::bodyPart>& Racine)
{
    auto entete = Message.getHeader();
    for (const char* nom : {vmime::fields::CONTENT_TYPE, vmime::fields::CONTENT_TRANSFER_ENCODING, vmime::fields::CONTENT_DISPOSITION,
             vmime::fields::CONTENT_ID, vmime::fields::MIME_VERSION})
        RetirerChamp(*entete, nom);
    for (const auto& champ : Racine->getHeader()->getFieldList())
        entete->appendField(vmime::dynamicCast<vmime::headerField>(champ->clone()));
    entete->MimeVersion()->setValue(std::string("1.0"));
    auto corps = Message.getBody();
    corps->removeAllParts();
    const auto source = Racine->getBody();
    if (source->getPartCount() == 0) {
        corps->setContents(source->getContents());
        return;
    }
    for (size_t i = 0; i < source->getPartCount(); ++i)
        corps->appendPart(vmime::dynamicCast<vmime::bodyPart>(source->getPartAt(i)->clone()));
}

} // namespace

QString FormeAffichee(const QString& Nom, const QString& Adresse)
{
    return Nom.isEmpty() || Nom == Adresse ? Adresse : Nom + QStringLiteral(" <") + Adresse + QLatin1Char('>');
}

QStringList DecouperAdresses(const QString& Texte)
{
    QStringList adresses;
    QString courante;
    bool guillemets = false;
    const auto ajouter = [&] {
        const QString adresse = courante.trimmed();
        if (!adresse.isEmpty())
            adresses << adresse;
        courante.clear();
    };
    for (const QChar c : Texte) {
        if (c == QLatin1Char('"'))
            guillemets = !guillemets;
        if (!guillemets && (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            ajouter();
        else
            courante += c;
    }
    ajouter();
    return adresses;
}

TMessageMail::TMessageMail()
    : message_(vmime::make_shared<vmime::message>())
{
    Vider();
}

TMessageMail::~TMessageMail() = default;

void TMessageMail::Vider()
{
    message_ = vmime::make_shared<vmime::message>();
    message_->getHeader()->Date()->setValue(vmime::datetime::now());
    message_->getHeader()->MimeVersion()->setValue(std::string("1.0"));
}

void TMessageMail::LireLignes(const QStringList& Lignes)
{
    message_ = vmime::make_shared<vmime::message>();
    message_->parse(Lignes.join(QStringLiteral("\r\n")).toLatin1().toStdString());
}

QStringList TMessageMail::Lignes() const
{
    std::string brut;
    vmime::utility::outputStreamStringAdapter sortie(brut);
    message_->generate(sortie);
    QStringList lignes = QString::fromLatin1(QByteArray::fromStdString(brut)).split(QStringLiteral("\r\n"));
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    return lignes;
}

QString TMessageMail::Expediteur() const
{
    const auto champ = Champ(*message_->getHeader(), vmime::fields::FROM);
    return champ ? FormeBoite(*champ->getValue<vmime::mailbox>()) : QString();
}

QString TMessageMail::AdresseExpediteur() const
{
    const auto champ = Champ(*message_->getHeader(), vmime::fields::FROM);
    return champ ? Utf8(champ->getValue<vmime::mailbox>()->getEmail().toString()) : QString();
}

QStringList TMessageMail::A() const
{
    return Formes(*message_->getHeader(), vmime::fields::TO, false);
}

QStringList TMessageMail::Cc() const
{
    return Formes(*message_->getHeader(), vmime::fields::CC, false);
}

QStringList TMessageMail::Cci() const
{
    return Formes(*message_->getHeader(), vmime::fields::BCC, false);
}

QStringList TMessageMail::AdressesA() const
{
    return Formes(*message_->getHeader(), vmime::fields::TO, true);
}

QStringList TMessageMail::AdressesCc() const
{
    return Formes(*message_->getHeader(), vmime::fields::CC, true);
}

QStringList TMessageMail::AdressesCci() const
{
    return Formes(*message_->getHeader(), vmime::fields::BCC, true);
}

QString TMessageMail::Sujet() const
{
    const auto champ = Champ(*message_->getHeader(), vmime::fields::SUBJECT);
    return champ ? TexteConverti(*champ->getValue<vmime::text>()) : QString();
}

QDateTime TMessageMail::Date() const
{
    const auto champ = Champ(*message_->getHeader(), vmime::fields::DATE);
    if (!champ)
        return QDateTime();
    const auto date = champ->getValue<vmime::datetime>();
    return QDateTime(QDate(date->getYear(), date->getMonth(), date->getDay()), QTime(date->getHour(), date->getMinute(), date->getSecond()),
        QTimeZone(date->getZone() * 60));
}

TMessageMail::Priorite TMessageMail::PrioriteMail() const
{
    const auto champ = Champ(*message_->getHeader(), "X-Priority");
    if (!champ)
        return Priorite::Normale;
    const QString valeur = Utf8(champ->getValue()->generate()).trimmed();
    if (valeur.startsWith(QLatin1Char('1')) || valeur.startsWith(QLatin1Char('2')))
        return Priorite::Haute;
    if (valeur.startsWith(QLatin1Char('4')) || valeur.startsWith(QLatin1Char('5')))
        return Priorite::Basse;
    return Priorite::Normale;
}

QString TMessageMail::MessageID() const
{
    const auto champ = Champ(*message_->getHeader(), vmime::fields::MESSAGE_ID);
    return champ ? Utf8(champ->getValue()->generate()).trimmed() : QString();
}

void TMessageMail::DefinirExpediteur(const QString& Adresse)
{
    const QStringList adresses = DecouperAdresses(Adresse);
    if (adresses.isEmpty()) {
        RetirerChamp(*message_->getHeader(), vmime::fields::FROM);
        return;
    }
    message_->getHeader()->From()->setValue(BoiteDe(adresses.first()));
}

void TMessageMail::DefinirA(const QString& Adresses)
{
    DefinirListe(*message_->getHeader(), vmime::fields::TO, Adresses);
}

void TMessageMail::DefinirCc(const QString& Adresses)
{
    DefinirListe(*message_->getHeader(), vmime::fields::CC, Adresses);
}

void TMessageMail::DefinirCci(const QString& Adresses)
{
    DefinirListe(*message_->getHeader(), vmime::fields::BCC, Adresses);
}

void TMessageMail::DefinirSujet(const QString& Sujet)
{
    if (Sujet.isEmpty()) {
        RetirerChamp(*message_->getHeader(), vmime::fields::SUBJECT);
        return;
    }
    message_->getHeader()->Subject()->setValue(vmime::text(Octets(Sujet), vmime::charset(vmime::charsets::UTF_8)));
}

void TMessageMail::DefinirPriorite(Priorite Valeur)
{
    RetirerChamp(*message_->getHeader(), "X-Priority");
    if (Valeur == Priorite::Haute)
        message_->getHeader()->getField("X-Priority")->setValue(std::string("1 (Highest)"));
    else if (Valeur == Priorite::Basse)
        message_->getHeader()->getField("X-Priority")->setValue(std::string("5 (Lowest)"));
}

void TMessageMail::DefinirRepondreA(const QString& Adresse)
{
    RetirerChamp(*message_->getHeader(), vmime::fields::REPLY_TO);
    if (!Adresse.trimmed().isEmpty())
        message_->getHeader()->ReplyTo()->setValue(BoiteDe(Adresse));
}

void TMessageMail::DemanderAccuseLecture(const QString& Adresse)
{
    auto entete = message_->getHeader();
    RetirerChamp(*entete, vmime::fields::DISPOSITION_NOTIFICATION_TO);
    RetirerChamp(*entete, "Return-Receipt-To");
    if (Adresse.trimmed().isEmpty())
        return;
    vmime::mailboxList boites;
    boites.appendMailbox(vmime::make_shared<vmime::mailbox>(BoiteDe(Adresse)));
    entete->DispositionNotificationTo()->setValue(boites);
    entete->getField("Return-Receipt-To")->setValue(Octets(Adresse.trimmed()));
}

void TMessageMail::DevenirSuite(const QDateTime& Date)
{
    auto entete = message_->getHeader();
    const auto id = Champ(*entete, vmime::fields::MESSAGE_ID);
    const auto precedentes = Champ(*entete, vmime::fields::REFERENCES);
    vmime::messageIdSequence fil;
    if (precedentes)
        if (const auto liste = precedentes->getValue<vmime::messageIdSequence>())
            for (size_t i = 0; i < liste->getMessageIdCount(); ++i)
                fil.appendMessageId(vmime::make_shared<vmime::messageId>(*liste->getMessageIdAt(i)));
    RetirerChamp(*entete, vmime::fields::IN_REPLY_TO);
    RetirerChamp(*entete, vmime::fields::REFERENCES);
    const auto original = id ? id->getValue<vmime::messageId>() : nullptr;
    if (original && !original->getId().empty()) {
        fil.appendMessageId(vmime::make_shared<vmime::messageId>(*original));
        vmime::messageIdSequence suivi;
        suivi.appendMessageId(vmime::make_shared<vmime::messageId>(*original));
        entete->InReplyTo()->setValue(suivi);
        entete->References()->setValue(fil);
    }
    entete->MessageId()->setValue(vmime::messageId::generateId());
    DefinirDate(Date);
}

void TMessageMail::DefinirDate(const QDateTime& Date)
{
    const QDateTime date = Date.toOffsetFromUtc(Date.offsetFromUtc());
    message_->getHeader()->Date()->setValue(vmime::datetime(date.date().year(), date.date().month(), date.date().day(), date.time().hour(),
        date.time().minute(), date.time().second(), date.offsetFromUtc() / 60));
}

QList<TMessageMail::Partie> TMessageMail::Parties() const
{
    QList<Partie> parties;
    Parcourir(*message_, parties);
    return parties;
}

void TMessageMail::Construire(const QString& Texte, const QString& Html, const QList<Image>& Images, const QStringList& PiecesJointes)
{
    QString html = Html;
    QList<vmime::shared_ptr<vmime::bodyPart>> images;
    if (!html.isEmpty())
        for (const Image& image : Images) {
            const vmime::messageId id = vmime::messageId::generateId();
            auto partie = PartieFichier(image.Octets, image.TypeContenu, image.Nom, true);
            partie->getHeader()->ContentId()->setValue(id);
            html.replace(image.Nom, QStringLiteral("cid:") + Utf8(id.getId()), Qt::CaseInsensitive);
            images << partie;
        }
    vmime::shared_ptr<vmime::bodyPart> corps;
    if (!Texte.isEmpty() && !html.isEmpty()) {
        corps = PartieMultiple("alternative");
        Adopter(*corps, PartieTexte(Texte, "plain"));
        Adopter(*corps, PartieTexte(html, "html"));
    } else if (!html.isEmpty())
        corps = PartieTexte(html, "html");
    else
        corps = PartieTexte(Texte, "plain");
    if (!images.isEmpty()) {
        auto liee = PartieMultiple("related");
        vmime::dynamicCast<vmime::contentTypeField>(liee->getHeader()->ContentType())
            ->appendParameter(
                vmime::make_shared<vmime::parameter>("type", corps->getHeader()->ContentType()->getValue<vmime::mediaType>()->generate()));
        Adopter(*liee, corps);
        for (const auto& image : images)
            Adopter(*liee, image);
        corps = liee;
    }
    if (!PiecesJointes.isEmpty()) {
        auto mixte = PartieMultiple("mixed");
        Adopter(*mixte, corps);
        for (const QString& chemin : PiecesJointes) {
            QFile fichier(chemin);
            fichier.open(QIODevice::ReadOnly);
            Adopter(*mixte, PartieFichier(fichier.readAll(), TypeFichier(chemin), QFileInfo(chemin).fileName(), false));
        }
        corps = mixte;
    }
    Installer(*message_, corps);
}

void TMessageMail::ConstruireJointsPuisHtml(const QString& Preambule, const QStringList& PiecesJointes, const QString& Html)
{
    auto mixte = PartieMultiple("mixed");
    for (const QString& chemin : PiecesJointes) {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::ReadOnly))
            throw ErreurMail(ErreurMail::Nature::Autre, QStringLiteral("Le fichier joint %1 ne peut pas être lu : %2").arg(chemin, fichier.errorString()));
        Adopter(*mixte, PartieFichier(fichier.readAll(), TypeFichier(chemin), QFileInfo(chemin).fileName(), false));
    }
    Adopter(*mixte, PartieTexte(Html, "html"));
    Installer(*message_, mixte);
    message_->getBody()->setPrologText(Octets(Preambule));
}
