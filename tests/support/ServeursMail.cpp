/*
 * Runs small Python programs as the far end of the mail tests. Two of them are long-lived servers,
 * started by the constructors of ServeurSmtp and ServeurPop3; the other three read one message on
 * standard input and print what Python's email package makes of it. A server and its C++ object
 * share nothing but a temporary folder of .eml files, so messages are passed, counted and deleted
 * as files, with no other protocol between the two processes. The certificate both servers load is
 * made on first use and kept until the test program ends.
 */
#include "ServeursMail.h"

#include "AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>

#include <stdexcept>

namespace {

// An absolute path, so that a Python found earlier in PATH, which may lack aiosmtpd, is not picked
// up.
const QString PythonDebian = QStringLiteral("/usr/bin/python3");

// The number of a message is the count of .eml files already there plus one: with 001.eml and
// 002.eml present, the next is 003. The envelope is written before the message and 250 is answered
// after both files are closed, so a client that saw its message accepted can read both at once. A
// refused login returns handled=False, which leaves the error reply to aiosmtpd. The line with the
// port is printed, and flushed because standard output is a pipe, once the controller has started.
const char* const ScriptSmtp = R"(import os, socket, ssl, sys, time
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword
dossier, certificat, cle, mode, utilisateur, mot_de_passe = sys.argv[1:7]
contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexte.minimum_version = ssl.TLSVersion.TLSv1_2
contexte.load_cert_chain(certificat, cle)
class Gardien:
    async def handle_DATA(self, server, session, envelope):
        n = len([f for f in os.listdir(dossier) if f.endswith('.eml')]) + 1
        with open(os.path.join(dossier, '%03d.env' % n), 'w') as f:
            f.write('\n'.join(envelope.rcpt_tos))
        with open(os.path.join(dossier, '%03d.eml' % n), 'wb') as f:
            f.write(envelope.original_content)
        return '250 OK'
def authentifier(server, session, envelope, mechanism, donnees):
    ok = isinstance(donnees, LoginPassword) and donnees.login.decode() == utilisateur and donnees.password.decode() == mot_de_passe
    return AuthResult(success=ok, handled=False)
libre = socket.socket()
libre.bind(('127.0.0.1', 0))
port = libre.getsockname()[1]
libre.close()
if mode == 'implicite':
    controleur = Controller(Gardien(), hostname='127.0.0.1', port=port, ssl_context=contexte, server_hostname='localhost',
        authenticator=authentifier, auth_require_tls=False)
elif mode == 'sanstls':
    controleur = Controller(Gardien(), hostname='127.0.0.1', port=port, authenticator=authentifier, auth_require_tls=False)
else:
    controleur = Controller(Gardien(), hostname='127.0.0.1', port=port, tls_context=contexte, authenticator=authentifier,
        auth_require_tls=True)
controleur.start()
print('SMTP on 127.0.0.1 port %d' % port, flush=True)
while True:
    time.sleep(3600)
)";

// Each connection lists and sorts the folder once, so message numbers hold for the whole session
// and a file added later waits for the next one. DELE only records a number; the files go at QUIT
// after a login, so a dropped connection or RSET deletes nothing. For STLS, +OK leaves in clear
// before the socket is wrapped, then both streams are rebuilt over TLS. RETR doubles a leading
// dot, since a lone dot ends the reply: "a", ".b" is sent as "a", "..b", ".". The empty piece
// after the last line break is dropped, which avoids an extra blank line.
const char* const ScriptPop3 = R"(import os, socketserver, ssl, sys
dossier, certificat, cle, mode, utilisateur, mot_de_passe = sys.argv[1:7]
contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexte.minimum_version = ssl.TLSVersion.TLSv1_2
contexte.load_cert_chain(certificat, cle)
class Session(socketserver.StreamRequestHandler):
    def repondre(self, texte):
        self.wfile.write(texte.encode() + b'\r\n')
        self.wfile.flush()
    def handle(self):
        if mode == 'implicite':
            self.connection = contexte.wrap_socket(self.request, server_side=True)
            self.rfile = self.connection.makefile('rb')
            self.wfile = self.connection.makefile('wb')
        fichiers = sorted(f for f in os.listdir(dossier) if f.endswith('.eml'))
        supprimes = set()
        nom = None
        connecte = False
        self.repondre('+OK POP3 de test')
        while True:
            ligne = self.rfile.readline()
            if not ligne:
                return
            mots = ligne.decode().strip().split(' ', 1)
            commande = mots[0].upper()
            argument = mots[1] if len(mots) > 1 else ''
            if commande == 'CAPA':
                self.repondre('+OK\r\nUSER\r\nUIDL\r\n' + ('STLS\r\n' if mode != 'implicite' else '') + '.')
            elif commande == 'STLS' and mode != 'implicite':
                self.repondre('+OK')
                self.connection = contexte.wrap_socket(self.request, server_side=True)
                self.rfile = self.connection.makefile('rb')
                self.wfile = self.connection.makefile('wb')
            elif commande == 'USER':
                nom = argument
                self.repondre('+OK')
            elif commande == 'PASS':
                if nom == utilisateur and argument == mot_de_passe:
                    connecte = True
                    self.repondre('+OK')
                else:
                    self.repondre('-ERR [AUTH] Username and password not accepted.')
            elif commande == 'QUIT':
                if connecte:
                    for i in supprimes:
                        os.remove(os.path.join(dossier, fichiers[i]))
                self.repondre('+OK')
                return
            elif not connecte:
                self.repondre('-ERR identifiez-vous')
            elif commande == 'STAT':
                vivants = [i for i in range(len(fichiers)) if i not in supprimes]
                taille = sum(os.path.getsize(os.path.join(dossier, fichiers[i])) for i in vivants)
                self.repondre('+OK %d %d' % (len(vivants), taille))
            elif commande in ('LIST', 'UIDL'):
                if argument:
                    i = int(argument) - 1
                    valeur = os.path.getsize(os.path.join(dossier, fichiers[i])) if commande == 'LIST' else fichiers[i][:-4]
                    self.repondre('+OK %d %s' % (i + 1, valeur))
                else:
                    lignes = ['+OK']
                    for i in range(len(fichiers)):
                        if i not in supprimes:
                            valeur = os.path.getsize(os.path.join(dossier, fichiers[i])) if commande == 'LIST' else fichiers[i][:-4]
                            lignes.append('%d %s' % (i + 1, valeur))
                    lignes.append('.')
                    self.repondre('\r\n'.join(lignes))
            elif commande in ('RETR', 'TOP'):
                i = int(argument.split(' ')[0]) - 1
                with open(os.path.join(dossier, fichiers[i]), 'rb') as f:
                    contenu = f.read().replace(b'\r\n', b'\n').split(b'\n')
                if contenu and contenu[-1] == b'':
                    contenu.pop()
                corps = b'\r\n'.join((b'.' + l) if l.startswith(b'.') else l for l in contenu)
                self.wfile.write(b'+OK\r\n' + corps + b'\r\n.\r\n')
                self.wfile.flush()
            elif commande == 'DELE':
                supprimes.add(int(argument) - 1)
                self.repondre('+OK')
            elif commande == 'NOOP':
                self.repondre('+OK')
            elif commande == 'RSET':
                supprimes.clear()
                self.repondre('+OK')
            else:
                self.repondre('-ERR inconnu')
class Serveur(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True
serveur = Serveur(('127.0.0.1', 0), Session)
print('POP3 on 127.0.0.1 port %d' % serveur.server_address[1], flush=True)
serveur.serve_forever()
)";

// The text lines are gathered during the walk and printed after it, so the list of types comes
// first without a break. The default policy is what gives the parts get_content(), which undoes
// both the transfer encoding and the charset.
const char* const ScriptStructure = R"(import email, email.policy, sys
message = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)
textes = []
for partie in message.walk():
    ligne = partie.get_content_type()
    if not partie.is_multipart():
        if partie.get_filename():
            ligne += ' name=' + partie.get_filename()
        if partie['Content-ID']:
            ligne += ' cid'
        if partie.get_content_maintype() == 'text':
            textes.append(partie.get_content_type() + ' ' + partie.get_content_charset() + ': ' + partie.get_content().strip())
    print(ligne)
for texte in textes:
    print(texte)
)";

const char* const ScriptDescription = R"(import email, email.policy, json, sys
message = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)
parties = []
for partie in message.walk():
    if partie is message:
        continue
    description = {'type': partie.get_content_type(), 'charset': partie.get_content_charset() or '',
        'encodage': partie.get('Content-Transfer-Encoding', ''), 'nom': partie.get_filename() or '',
        'disposition': partie.get_content_disposition() or ''}
    if partie.get_content_maintype() == 'text':
        description['texte'] = partie.get_content()
    parties.append(description)
entetes = {nom: str(valeur) for nom, valeur in message.items()}
print(json.dumps({'entetes': entetes, 'preambule': message.preamble or '', 'parties': parties}))
)";

// The first part with that file name wins. The bytes go through sys.stdout.buffer, as text output
// would re-encode them. When no part matches, nothing is printed and the exit code is still 0, so
// the caller gets an empty array and no exception.
const char* const ScriptPiece = R"(import email, email.policy, sys
message = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)
for partie in message.walk():
    if partie.get_filename() == sys.argv[1]:
        sys.stdout.buffer.write(partie.get_payload(decode=True))
        break
)";

// Beside the test program: the tests move the temporary folder into their own home, which goes
// with them.
QTemporaryDir& DossierCertificat()
{
    // Needs a living QCoreApplication, which applicationDirPath() relies on. The random suffix
    // keeps test programs running side by side from sharing a folder, and the static object
    // removes it at exit.
    static QTemporaryDir dossier(QCoreApplication::applicationDirPath() + QStringLiteral("/certificats-mail-XXXXXX"));
    // A static initialiser runs its lambda once, whatever the number of calls, so every server of
    // the run presents the same certificate. Should the creation throw, the next call tries again.
    static const bool cree = [] {
        CreerCertificat(dossier.filePath(QStringLiteral("certificat.pem")), dossier.filePath(QStringLiteral("cle.pem")));
        return true;
    }();
    (void)cree;
    return dossier;
}

// The order is a contract with both server scripts, which unpack sys.argv[1:7] into folder,
// certificate, key, mode, user and password. Asking for the two paths here also creates the
// certificate before the server has to load it.
QStringList ArgumentsServeur(const QTemporaryDir& Dossier, const QString& Mode, const QString& Utilisateur, const QString& MotDePasse)
{
    return {Dossier.path(), CertificatMail(), CleMail(), Mode, Utilisateur, MotDePasse};
}

// The scripts compare the mode with "implicite" and never look for "clair": it falls into their
// remaining case, a clear port offering STARTTLS or STLS.
QString Mode(bool Implicite)
{
    return Implicite ? QStringLiteral("implicite") : QStringLiteral("clair");
}

// Runs one of the reading scripts to its end and returns the raw bytes it printed; a failure
// becomes an exception carrying Python's own error text.
QByteArray LancerPython(const char* Script, const QStringList& Arguments, const QByteArray& Entree)
{
    QProcess python;
    python.start(PythonDebian, QStringList{QStringLiteral("-c"), QString::fromUtf8(Script)} + Arguments);
    python.write(Entree);
    // The scripts read standard input up to its end. Without this close they would wait for more,
    // and the wait below, which has no time limit, would never return.
    python.closeWriteChannel();
    // The wait also returns false when the interpreter could not be started; a Python exception
    // shows as a non-zero exit code.
    if (!python.waitForFinished(-1) || python.exitCode() != 0)
        throw std::runtime_error("python's email package failed: " + python.readAllStandardError().toStdString());
    return python.readAllStandardOutput();
}

} // namespace

QString CertificatMail()
{
    return DossierCertificat().filePath(QStringLiteral("certificat.pem"));
}

QString CleMail()
{
    return DossierCertificat().filePath(QStringLiteral("cle.pem"));
}

// Stores a path and not the certificate itself, so the setting is useful only during this run,
// while the folder exists. A test that changes its settings folder has to call this again.
void AutoriteMail()
{
    OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsMail"), CertificatMail());
}

// The boolean form reaches only two of the three modes; a server without TLS needs the TTlsSmtp
// form.
ServeurSmtp::ServeurSmtp(bool Implicite, const QString& Utilisateur, const QString& MotDePasse)
    : ServeurSmtp(Implicite ? TTlsSmtp::Implicite : TTlsSmtp::StartTls, Utilisateur, MotDePasse)
{
}

// dossier_ is declared before python_ in the class, and that order matters: the folder must exist
// when its path is passed to the script, and it is removed only after python_ has been destroyed.
// Aucun becomes "sanstls"; the other two values go through Mode().
ServeurSmtp::ServeurSmtp(TTlsSmtp Tls, const QString& Utilisateur, const QString& MotDePasse)
    : python_(std::make_unique<ProcessusPython>(ScriptSmtp,
          ArgumentsServeur(dossier_, Tls == TTlsSmtp::Aucun ? QStringLiteral("sanstls") : Mode(Tls == TTlsSmtp::Implicite), Utilisateur, MotDePasse),
          PythonDebian))
{
}

QList<QByteArray> ServeurSmtp::Messages() const
{
    QList<QByteArray> messages;
    const QDir dossier(dossier_.path());
    // Sorting by name gives the order of arrival because the script pads its numbers to three
    // digits, which holds up to 999 messages. The folder is read afresh at each call.
    for (const QString& nom : dossier.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile fichier(dossier.filePath(nom));
        fichier.open(QIODevice::ReadOnly);
        messages << fichier.readAll();
    }
    return messages;
}

QStringList ServeurSmtp::Destinataires(int Index) const
{
    // Index counts from 0 and the files from 1, so Index 0 reads 001.env and Index 11 reads
    // 012.env. The script wrote one recipient on each line.
    QFile fichier(QDir(dossier_.path()).filePath(QStringLiteral("%1.env").arg(Index + 1, 3, 10, QLatin1Char('0'))));
    fichier.open(QIODevice::ReadOnly);
    return QString::fromUtf8(fichier.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// As for the SMTP server, the folder must stay declared before the process that is given its path.
ServeurPop3::ServeurPop3(bool Implicite, const QString& Utilisateur, const QString& MotDePasse)
    : python_(std::make_unique<ProcessusPython>(ScriptPop3, ArgumentsServeur(dossier_, Mode(Implicite), Utilisateur, MotDePasse), PythonDebian))
{
}

// A Uid already present is overwritten. Deposit before the client connects, as a session lists the
// folder only at its start. Numbers follow the sorted names and not the order of deposit: "b" then
// "a" makes "a" message 1.
void ServeurPop3::Deposer(const QString& Uid, const QByteArray& Message)
{
    QFile fichier(QDir(dossier_.path()).filePath(Uid + QStringLiteral(".eml")));
    fichier.open(QIODevice::WriteOnly);
    fichier.write(Message);
}

// Counts files, so a message marked by DELE is still included until the client's QUIT has been
// handled.
int ServeurPop3::NombreMessages() const
{
    return static_cast<int>(QDir(dossier_.path()).entryList({QStringLiteral("*.eml")}, QDir::Files).size());
}

QJsonObject DescriptionMail(const QByteArray& Message)
{
    // Output that is not a JSON object would give an empty object here, with no exception.
    return QJsonDocument::fromJson(LancerPython(ScriptDescription, {}, Message)).object();
}

QString StructureMail(const QByteArray& Message)
{
    // Trimming removes the line break that print() leaves after the last line.
    return QString::fromUtf8(LancerPython(ScriptStructure, {}, Message)).trimmed();
}

QByteArray PieceJointeMail(const QByteArray& Message, const QString& Nom)
{
    return LancerPython(ScriptPiece, {Nom}, Message);
}
