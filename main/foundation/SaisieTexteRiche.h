#pragma once
// What every rich-text editor of the program does the same way: web addresses typed become links
// when their word ends, or through the menu's "Lien Hypertexte"; a link shows its target as hint
// and opens in the user's browser on click; a picture is inserted from a file and kept inside the
// stored HTML.

#include <QString>

#include <utility>
#include <vector>

class QAbstractButton;
class QEvent;
class QTextEdit;

// The keys that end a word, after which an address just typed becomes a link.
bool TermineUnMot(int Touche);
// The keys of the editor: redo Ctrl+Y, object properties Alt+Enter, which it consumes, and the end
// of a word, after which an address typed becomes a link.
bool ToucheTexteRiche(QTextEdit& Editeur, QEvent* Evenement);
// The word just before the cursor becomes a link when it is a web address.
void LierAdresseTapee(QTextEdit& Editeur);
// The hint and the click of the editor's viewport on a link: true when it showed a link's hint,
// which consumes the event. Over a selection the hint shows the targets of its links.
bool SuivreLien(QTextEdit& Editeur, QEvent* Evenement);
// The editor's menu: Qt's own edit actions, then those commands of its bar under their names,
// "Lien Hypertexte", which asks the target of the selection (or of the address typed in), and the
// layout commands.
void DonnerMenuTexteRiche(QTextEdit& Editeur, const std::vector<std::pair<QString, QAbstractButton*>>& Commandes);
// Asks the user for a picture and inserts it at the cursor, its bytes in the document's HTML; a
// file that is no picture is refused with a message.
void InsererImageChoisie(QTextEdit& Editeur);
