/*
 * Installs itself as the message handler and turns each box into a recorded Call, followed by a
 * prepared answer where the routine returns one. Recording comes first; the answer is then the
 * front of the queue, or the default once that is empty. Objects whose lives overlap must end in
 * reverse order, because each puts back the handler it found.
 */
#include "ScriptedMessages.h"

ScriptedMessages::ScriptedMessages()
    : previous_(CurrentMessageHandler())
{
    SetMessageHandler(this);
}

ScriptedMessages::~ScriptedMessages()
{
    SetMessageHandler(previous_);
}

std::vector<ScriptedMessages::Call> ScriptedMessages::callsOf(Kind kind) const
{
    std::vector<Call> result;
    for (const Call& call : calls_)
        if (call.kind == kind)
            result.push_back(call);
    return result;
}

QStringList ScriptedMessages::textsOf(Kind kind) const
{
    QStringList result;
    for (const Call& call : calls_)
        if (call.kind == kind)
            result << call.texts.value(0);
    return result;
}

bool ScriptedMessages::next(std::deque<bool>& queue, bool fallback)
{
    if (queue.empty())
        return fallback;
    const bool value = queue.front();
    queue.pop_front();
    return value;
}

bool ScriptedMessages::MessageDlgInfo(const QString& Messages)
{
    record({Kind::Info, {Messages}});
    return next(infos_, true);
}

bool ScriptedMessages::MessageDlgErreur(const QString& Messages)
{
    record({Kind::Erreur, {Messages}});
    // Error boxes draw on the same queue as information boxes.
    return next(infos_, true);
}

bool ScriptedMessages::MessageDlgInfoAsk(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2)
{
    record({Kind::InfoAsk, {Ligne1, Ligne2, Btn1, Btn2}});
    return next(questions_, defaultQuestion_);
}

int ScriptedMessages::MessageDlgInfoAsk_3Btn(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2)
{
    record({Kind::InfoAsk3Btn, {Ligne1, Ligne2, Btn1, Btn2}});
    if (ints_.empty())
        return default3Btn_;
    const int value = ints_.front();
    ints_.pop_front();
    return value;
}

bool ScriptedMessages::MessageConfValidationTVA()
{
    record({Kind::ConfValidationTVA, {}});
    return next(questions_, defaultQuestion_);
}

void ScriptedMessages::ShowMessage(const QString& text)
{
    record({Kind::ShowMessage, {text}});
}

void ScriptedMessages::record(Call call)
{
    calls_.push_back(std::move(call));
    // The callback runs before the answer is taken, so it can still queue one. Its argument refers
    // into calls_ and holds only until another box is recorded.
    if (onCall)
        onCall(calls_.back());
}
