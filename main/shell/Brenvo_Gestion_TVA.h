#pragma once
// The program body of the main program: the start-up that decides whether the program may run,
// the objects that live for the whole run, the message loop and the end.

#include <QString>
#include <QStringList>

#include <functional>
#include <exception>
#include <memory>

class QApplication;
class QDialog;
class QLockFile;

// Holds the data folder's lock for the whole run; a second instance gets the error box and null.
std::unique_ptr<QLockFile> InstanceUnique();

// The eleven document folders of the "Chemins" section, defaulted to the data folder.
void CheminsParDefaut();

// Names the database this program opened where the add-on looks for it ("Version/Data"): no
// installer writes it here.
void NommerBasePourComplement(const QString& Chemin);

// The main program's styling of the password prompt: its button colours, and its help bubbles on
// or off as the general parameters say.
void HabillerConnexion(QDialog& Fiche);

// The password prompt's check: the digest of the typed text against the one stored.
bool MotDePasseAccepte(const QString& saisie);

// The nine parameter objects, created in their order; false (with the error box) when one fails.
bool CreerParametres();
void LibererParametres();

// The error box of a start-up step that the user's rights may have made fail: the code, the
// exception's message, then what to do and whom to contact.
QString TexteDroitsInsuffisants(const QString& Code, const std::exception& E, const QString& Contact);

// Runs the creation of the data modules; an exception there shows the "ERR -1004-1" box, sets
// WErreur and gives false.
bool CreerModulesDonnees(const std::function<void()>& Creation);

// The whole start-up, the message loop and the end; returns the process's exit code. SIGTERM and
// SIGINT end it as the user would (TFinSurSignal), with 0.
int Brenvo_Gestion_TVA(QApplication& application);
