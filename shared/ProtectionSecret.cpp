/*
 * Turns a secret into storable text and back with AES-256-GCM, and looks after the key file this
 * needs. Protecting reads the key, makes one when none can be read, and encrypts the UTF-8 bytes
 * into one packet: nonce, cipher text, tag. Reading back takes that packet apart by the same sizes
 * and releases the text only once the tag has been checked. Failures while protecting are thrown,
 * whereas failures while reading back end in a message box and an empty text. Keys and clear byte
 * buffers are wiped on the error paths too.
 */
#include "ProtectionSecret.h"

#include "AppSettings.h"
#include "Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Also bound into the tag, so that a value cannot pass for another version's.
const QByteArray Version = QByteArrayLiteral("ENC1:");
constexpr int TailleCle = 32;
// The three sizes fix the layout of a stored packet: changing one makes the values already stored
// unreadable.
constexpr int TailleNonce = 12;
constexpr int TailleTag = 16;

const QString MessageIllisible = QStringLiteral("Le client-secret URSSAF enregistré ne peut pas être déchiffré sur ce poste.<br>"
                                                "Veuillez le saisir à nouveau dans le paramétrage des services à la personne.");

// The key never outlives its use in memory.
struct Cle {
    unsigned char octets[TailleCle];
    ~Cle() { OPENSSL_cleanse(octets, sizeof octets); }
};

struct Contexte {
    // The pointer is null when the allocation failed, so both users test it before the first call.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
};

[[noreturn]] void Echec(const QString& cause)
{
    throw ErreurProtectionSecret(QStringLiteral("Le client-secret ne peut pas être protégé : ") + cause);
}

bool LireTout(int fd, unsigned char* octets, int taille)
{
    int lus = 0;
    while (lus < taille) {
        // A read may return fewer bytes than asked, so the loop goes on from where it stopped. An
        // interrupted call is repeated; end of file before the full size counts as failure.
        const ssize_t n = ::read(fd, octets + lus, size_t(taille - lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        lus += int(n);
    }
    return true;
}

bool EcrireTout(int fd, const unsigned char* octets, int taille)
{
    int ecrits = 0;
    while (ecrits < taille) {
        const ssize_t n = ::write(fd, octets + ecrits, size_t(taille - ecrits));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        ecrits += int(n);
    }
    return true;
}

// False when the key is missing or is not a key of this user.
bool LireCle(Cle& cle)
{
    // A symbolic link in place of the key file is refused, and the descriptor is not inherited by
    // programs started later.
    const int fd = ::open(QFile::encodeName(FichierCleSecrets()).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat etat { };
    // The checks are made on the open descriptor, so they concern the very file that is read, even
    // if the name is given to another one meanwhile.
    bool lisible = ::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size == TailleCle && etat.st_uid == ::geteuid();
    // A key that someone opened to others is closed again before use.
    if (lisible && (etat.st_mode & 077) != 0)
        lisible = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    lisible = lisible && LireTout(fd, cle.octets, TailleCle);
    ::close(fd);
    return lisible;
}

// Writes a new key under a temporary name, then links it in place: link never replaces a key
// that another process (the add-on) made meanwhile, and no one ever reads half a key.
void CreerCle(Cle& cle)
{
    const QString chemin = FichierCleSecrets();
    const QString dossier = QFileInfo(chemin).absolutePath();
    if (!QDir().mkpath(dossier))
        Echec(QStringLiteral("le dossier %1 ne peut pas être créé").arg(QDir::toNativeSeparators(dossier)));
    if (RAND_bytes(cle.octets, TailleCle) != 1)
        Echec(QStringLiteral("aucune source d'aléa n'est disponible"));
    // The temporary file lies in the key's own folder because a hard link cannot cross file
    // systems. mkostemp replaces the six X in this buffer, which then holds the real name.
    QByteArray temporaire = QFile::encodeName(dossier + QStringLiteral("/.cle-XXXXXX"));
    const int fd = ::mkostemp(temporaire.data(), O_CLOEXEC); // created with mode 0600
    if (fd < 0)
        Echec(QStringLiteral("la clé ne peut pas être écrite dans %1").arg(QDir::toNativeSeparators(dossier)));
    // The bytes are flushed to disk before the link, so that the final name does not come to
    // designate a key still unwritten.
    const bool ecrite = EcrireTout(fd, cle.octets, TailleCle) && ::fsync(fd) == 0;
    ::close(fd);
    const int lien = ecrite ? ::link(temporaire.constData(), QFile::encodeName(chemin).constData()) : -1;
    // Kept before unlink, which may change errno.
    const int cause = errno;
    ::unlink(temporaire.constData());
    if (!ecrite || (lien != 0 && cause != EEXIST))
        Echec(QStringLiteral("la clé ne peut pas être écrite dans %1").arg(QDir::toNativeSeparators(dossier)));
    // The link failed because a key already exists: that one replaces the key just drawn,
    // otherwise the value would be encrypted under a key stored nowhere.
    if (lien != 0 && !LireCle(cle))
        Echec(QStringLiteral("le fichier de clé %1 est illisible").arg(QDir::toNativeSeparators(chemin)));
}

const unsigned char* Octets(const QByteArray& a)
{
    return reinterpret_cast<const unsigned char*>(a.constData());
}
unsigned char* Octets(QByteArray& a)
{
    return reinterpret_cast<unsigned char*>(a.data());
}

void Effacer(QByteArray& a)
{
    // data() detaches a shared array, so only this copy is wiped: the buffer must not have been
    // shared before.
    OPENSSL_cleanse(a.data(), size_t(a.size()));
}

bool Dechiffrer(const QByteArray& paquet, QByteArray& clair)
{
    if (paquet.size() < TailleNonce + TailleTag)
        return false;
    Cle cle;
    if (!LireCle(cle))
        return false;
    // A packet of 48 bytes holds 48 - 12 - 16 = 20 bytes of cipher text, and as many of clear
    // text, since GCM adds no padding.
    const int tailleChiffre = int(paquet.size()) - TailleNonce - TailleTag;
    const unsigned char* nonce = Octets(paquet);
    const unsigned char* chiffre = nonce + TailleNonce;
    QByteArray tag = paquet.right(TailleTag);
    clair.resize(tailleChiffre);
    Contexte c;
    int n = 0;
    int fin = 0;
    // The order matters: nonce length before the nonce itself, version tag before the cipher text,
    // expected tag before the final call. That last call checks the tag; until it succeeds, the
    // bytes in clair are unverified, hence the wipe on failure.
    const bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(c.ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TailleNonce, nullptr) == 1
        && EVP_DecryptInit_ex(c.ctx.get(), nullptr, nullptr, cle.octets, nonce) == 1
        && EVP_DecryptUpdate(c.ctx.get(), nullptr, &n, Octets(Version), int(Version.size())) == 1
        && EVP_DecryptUpdate(c.ctx.get(), Octets(clair), &n, chiffre, tailleChiffre) == 1
        && EVP_CIPHER_CTX_ctrl(c.ctx.get(), EVP_CTRL_GCM_SET_TAG, TailleTag, tag.data()) == 1
        && EVP_DecryptFinal_ex(c.ctx.get(), Octets(clair) + n, &fin) == 1;
    if (!ok)
        Effacer(clair);
    return ok;
}

} // namespace

ErreurProtectionSecret::ErreurProtectionSecret(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString FichierCleSecrets()
{
    // Follows the settings file: if that one moves, the key is looked for in the new folder.
    return QFileInfo(OuvrirRegistre()->fileName()).absolutePath() + QStringLiteral("/cle_secrets.bin");
}

QString ProtegerSecret(const QString& secret)
{
    if (secret.isEmpty())
        return {};
    Cle cle;
    if (!LireCle(cle))
        CreerCle(cle);
    QByteArray clair = secret.toUtf8();
    // A secret of 20 bytes makes a packet of 48, thus 64 base64 characters, 69 with the version
    // tag. The pointers below stay valid as long as the packet is neither resized nor copied.
    QByteArray paquet(TailleNonce + clair.size() + TailleTag, '\0');
    unsigned char* nonce = Octets(paquet);
    unsigned char* chiffre = nonce + TailleNonce;
    if (RAND_bytes(nonce, TailleNonce) != 1) {
        Effacer(clair);
        Echec(QStringLiteral("aucune source d'aléa n'est disponible"));
    }
    Contexte c;
    int n = 0;
    int fin = 0;
    const bool ok = c.ctx && EVP_EncryptInit_ex(c.ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(c.ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TailleNonce, nullptr) == 1
        && EVP_EncryptInit_ex(c.ctx.get(), nullptr, nullptr, cle.octets, nonce) == 1
        && EVP_EncryptUpdate(c.ctx.get(), nullptr, &n, Octets(Version), int(Version.size())) == 1
        && EVP_EncryptUpdate(c.ctx.get(), chiffre, &n, Octets(clair), int(clair.size())) == 1
        && EVP_EncryptFinal_ex(c.ctx.get(), chiffre + n, &fin) == 1
        && EVP_CIPHER_CTX_ctrl(c.ctx.get(), EVP_CTRL_GCM_GET_TAG, TailleTag, chiffre + clair.size()) == 1;
    // Wiped before the result is tested, because Echec throws.
    Effacer(clair);
    if (!ok)
        Echec(QStringLiteral("le chiffrement a échoué"));
    return QString::fromLatin1(Version + paquet.toBase64());
}

QString DeprotegerSecret(const QString& stocke, const QString& Illisible)
{
    if (!stocke.startsWith(QLatin1String(Version)))
        return stocke;
    // Strict decoding: a foreign character makes the whole text unreadable instead of being
    // skipped.
    const auto decode = QByteArray::fromBase64Encoding(stocke.mid(Version.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QByteArray clair;
    if (!decode || !Dechiffrer(*decode, clair)) {
        MessageDlgErreur(Illisible.isEmpty() ? MessageIllisible : Illisible);
        return {};
    }
    QString secret = QString::fromUtf8(clair);
    Effacer(clair);
    return secret;
}
