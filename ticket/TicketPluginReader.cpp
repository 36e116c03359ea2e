/*
 * Turns the bytes of a plug-in into a TicketPlugin, or into one refusal with its place and reason.
 * parse checks from the outside in: size, encoding, JSON, format tag, version, then the fields. An
 * ObjectReader reads one JSON object, keeps its first fault and goes on with usable values, so a
 * fault counts only once finish or carry asks for it. carry moves a child's fault up to the top
 * reader, whose finish decides. The companies must be read before the elements, because the bar
 * code width check needs them.
 */
#include "ticket/TicketPluginReader.h"

#include "ticket/BarcodeReach.h"
#include "ticket/BarcodeSymbol.h"

#include "ticket/TicketFields.h"
#include "ticket/TicketPluginLimits.h"
#include "ticket/TicketPluginNames.h"
#include "ticket/TicketPluginWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <optional>

namespace L = TicketPluginLimits;

namespace {

// Why parse turned the bytes down; read copies both parts into its result.
struct Refusal
{
    TicketPluginOutcome outcome;
    QString detail;
};

// One JSON object read field by field; every field taken is ticked off so
// that what is left over can be refused as unknown.
class ObjectReader
{
public:
    ObjectReader(const QJsonObject &object, QString where) : m_object(object), m_where(std::move(where)) {}

    // Takes a whole number from low to high, both included. JSON numbers arrive as doubles, so
    // 12.0 passes as 12, while 12.5 and the text "12" are faults. After a fault the result is low,
    // which keeps later code within the range.
    int integer(const char *key, int low, int high, std::optional<int> fallback = std::nullopt)
    {
        const QJsonValue value = take(key);
        // Only an absent key takes the fallback; an explicit null is a value of the wrong kind and
        // fails below.
        if (value.isUndefined() && fallback)
            return *fallback;
        if (missing(key, value))
            return low;
        const double number = value.toDouble(std::nan(""));
        // The range is compared as a double, before the cast, because casting a number that int
        // cannot hold, such as 1e300, is undefined behaviour.
        if (!value.isDouble() || !std::isfinite(number) || std::floor(number) != number || number < low ||
            number > high) {
            fail(key, QStringLiteral("an integer from %1 to %2").arg(low).arg(high));
            return low;
        }
        return static_cast<int>(number);
    }

    // Lengths count UTF-16 units, so a character outside the basic plane counts as two. A text of
    // the wrong length is still returned, with the fault recorded; a value that is not a text
    // gives an empty string.
    QString text(const char *key, int minLength, int maxLength, std::optional<QString> fallback = std::nullopt)
    {
        const QJsonValue value = take(key);
        if (value.isUndefined() && fallback)
            return *fallback;
        if (missing(key, value))
            return {};
        const QString s = value.toString();
        if (!value.isString() || s.size() < minLength || s.size() > maxLength)
            fail(key, QStringLiteral("a text of %1 to %2 characters").arg(minLength).arg(maxLength));
        return s;
    }

    // An absent flag is never a fault, but a number such as 0 or 1 is.
    bool flag(const char *key, bool fallback)
    {
        const QJsonValue value = take(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isBool())
            fail(key, QStringLiteral("true or false"));
        return value.toBool();
    }

    // A list over maxCount is returned whole once the fault is recorded, so the caller's loop
    // still runs over it.
    QJsonArray array(const char *key, int maxCount, bool required)
    {
        const QJsonValue value = take(key);
        if (value.isUndefined() && !required)
            return {};
        if (missing(key, value))
            return {};
        if (!value.isArray() || value.toArray().size() > maxCount)
            fail(key, QStringLiteral("a list of at most %1 entries").arg(maxCount));
        return value.toArray();
    }

    // A value of another kind gives an empty object. Its fault is recorded here first, so it wins
    // over the missing fields a reader of that empty object then finds.
    QJsonObject object(const char *key)
    {
        const QJsonValue value = take(key);
        if (missing(key, value))
            return {};
        if (!value.isObject())
            fail(key, QStringLiteral("an object"));
        return value.toObject();
    }

    // Names match exactly, case included. Without a fallback the key is required. After a fault
    // the first name's value is returned, so names must not be empty. Callers spell T out, as it
    // cannot be deduced through the conversion from an array to a span.
    template <typename T>
    T choice(const char *key, std::span<const std::pair<const char *, T>> names, std::optional<T> fallback)
    {
        const QJsonValue value = take(key);
        if (value.isUndefined() && fallback)
            return *fallback;
        if (missing(key, value))
            return names.front().second;
        for (const auto &[name, meaning] : names) {
            if (value.toString() == QLatin1String(name))
                return meaning;
        }
        fail(key, QStringLiteral("one of the documented names"));
        return names.front().second;
    }

    // Keeps the first fault only, since later ones may merely follow from it. For the object
    // "plugin.info" and the key "canDate" the text is "plugin.info.canDate: expected an integer
    // from 0 to 255".
    void fail(const char *key, const QString &expected)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1.%2: expected %3").arg(m_where, QLatin1String(key), expected);
    }

    // Takes a fault that already carries its full path, so nothing is put in front of it.
    void adopt(const QString &error)
    {
        if (m_error.isEmpty())
            m_error = error;
    }

    // For faults that do not fit the "expected" form; the text names its own key where one
    // matters.
    void failWith(const QString &error)
    {
        if (m_error.isEmpty())
            m_error = m_where + QStringLiteral(": ") + error;
    }

    // The first fault found, including a field that nobody asked for. A
    // required field that is missing names the unknown fields beside it: one
    // of them is likely the field, mistyped.
    QString finish()
    {
        // An unknown field is returned but not stored in m_error, so finish can be called more
        // than once. Call it only after the last field is taken, or the rest count as unknown.
        const QStringList unknown = unknownFields();
        if (m_error.isEmpty() && !unknown.isEmpty())
            return QStringLiteral("%1.%2: unknown field").arg(m_where, unknown.first());
        if (m_missing && !unknown.isEmpty())
            return m_error + QStringLiteral(" (unknown field beside it: %1)").arg(unknown.join(QStringLiteral(", ")));
        return m_error;
    }

    const QString &where() const { return m_where; }

private:
    // A required field that is not there is reported as missing, not as a
    // bad value.
    bool missing(const char *key, const QJsonValue &value)
    {
        if (!value.isUndefined())
            return false;
        // m_missing is set only together with m_error, so the hint in finish is not added to an
        // earlier fault of another kind.
        if (m_error.isEmpty()) {
            m_error = QStringLiteral("%1.%2: missing").arg(m_where, QLatin1String(key));
            m_missing = true;
        }
        return true;
    }

    // QJsonObject iterates in key order, so the first unknown field is the first by name, not by
    // its place in the file.
    QStringList unknownFields() const
    {
        QStringList unknown;
        for (auto it = m_object.constBegin(); it != m_object.constEnd(); ++it) {
            if (!m_taken.contains(it.key()))
                unknown << it.key();
        }
        return unknown;
    }

    // Ticks the key off even when it is absent, and gives an undefined value then. A getter that
    // went round this would have its field refused as unknown.
    QJsonValue take(const char *key)
    {
        const QString name = QLatin1String(key);
        m_taken.insert(name);
        return m_object.value(name);
    }

    QJsonObject m_object;
    QString m_where;
    QSet<QString> m_taken;
    QString m_error;
    bool m_missing = false; // m_error says a required field is missing
};

// Rejects a sub-object's fault into the parent so that the first one wins.
bool carry(ObjectReader &parent, ObjectReader &child)
{
    const QString error = child.finish();
    if (error.isEmpty())
        return true;
    // A parent that already has a fault keeps it. The false result still tells the caller that
    // this child is bad.
    parent.adopt(error);
    return false;
}

// Fills the PlgInfo through the member pointers in kInfoFields, so a field added to that table is
// read here without further code. Reserved does not come from the file: it is set to the format
// version.
PlgInfo readInfo(ObjectReader &top)
{
    ObjectReader r(top.object("info"), top.where() + QStringLiteral(".info"));
    PlgInfo info;
    for (const TicketPluginNames::InfoField &field : TicketPluginNames::kInfoFields)
        info.*field.member = r.integer(field.key, field.low, field.high, field.optional ? std::optional(0) : std::nullopt);
    carry(top, r);
    info.Reserved = TicketPlugin::FormatVersion;
    return info;
}

// Width and height start at 1, so an empty box is refused. Each value is bounded on its own: x
// 4000 with width 4000 passes and puts the right edge at 8000.
void readBox(ObjectReader &r, int &x, int &y, int &width, int &height)
{
    x = r.integer("x", 0, L::MaxCoordinate);
    y = r.integer("y", 0, L::MaxCoordinate);
    width = r.integer("width", 1, L::MaxCoordinate);
    height = r.integer("height", 1, L::MaxCoordinate);
}

// Checks the form of the template only. It also runs when the text itself was at fault; failWith
// then keeps the earlier fault.
void checkTemplate(ObjectReader &r, const char *key, const QString &templ)
{
    const QString error = TicketFields::templateError(templ);
    if (!error.isEmpty())
        r.failWith(QLatin1String(key) + QStringLiteral(": ") + error);
}

// The literal characters and placeholders a symbology can carry, so that a
// plug-in that could never print its bar code is refused when it is loaded.
void checkBarcodeData(ObjectReader &r, const TicketBarcode &code)
{
    if (code.symbology == BarcodeSymbology::Code128) {
        // Only literal characters are tested. A placeholder such as {stop} passes here, as its
        // value is not known at loading.
        for (const QChar c : TicketFields::literalText(code.data, true)) {
            if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
                r.failWith(QStringLiteral("data: Code 128 text is printable ASCII"));
                return;
            }
        }
        return;
    }
    // A text placeholder may give anything (a fixed date is any text the
    // settings hold): only the numbers can go into these bar codes.
    const QString name = code.symbology == BarcodeSymbology::Itf ? QStringLiteral("ITF") : QStringLiteral("NW-7");
    const QStringList texts = TicketFields::textPlaceholders(code.data);
    if (!texts.isEmpty()) {
        const QString placeholder = texts.first();
        // Strips the braces, and section then cuts the format off: "{date:yyyyMMdd}" becomes
        // "date:yyyyMMdd" and then "date".
        const QString inside = placeholder.mid(1, placeholder.size() - 2);
        r.failWith(QStringLiteral("data: %1 gives %2, which %3 cannot print (it takes %4 and {route}, {ticket}, {row})")
                       .arg(placeholder, TicketFields::meaning(inside.section(u':', 0, 0)), name,
                            code.symbology == BarcodeSymbology::Itf
                                ? QStringLiteral("digits")
                                : QStringLiteral("digits, - $ : / . +, one of A B C D at each end,")));
        return;
    }
    // Text placeholders are ruled out by now and numeric ones are left out of the result, so
    // "A{route:3}-B" is tested as "A-B".
    const QString literals = TicketFields::literalText(code.data, true);
    const QString allowed = code.symbology == BarcodeSymbology::Itf ? QStringLiteral("0123456789")
                                                                    : QStringLiteral("0123456789-$:/.+ABCD");
    for (const QChar c : literals) {
        if (!allowed.contains(c)) {
            r.failWith(QStringLiteral("data: '%1' cannot be printed in this bar code").arg(c));
            return;
        }
    }
    if (code.symbology == BarcodeSymbology::Nw7) {
        // The start and stop letters, something between them, and those letters nowhere else.
        const QString ends = QStringLiteral("ABCD");
        // Works on the template as written: in "A{route}B" the inner part is "{route}", whose
        // small letters do not clash with the capitals. "A1B" passes, "AB" is too short, and
        // "AB1C" fails for the B inside.
        const QString inner = code.data.mid(1, code.data.size() - 2);
        if (code.data.size() < 3 || !ends.contains(code.data.front()) || !ends.contains(code.data.back()) ||
            std::any_of(inner.begin(), inner.end(), [&ends](QChar c) { return ends.contains(c); }))
            r.failWith(QStringLiteral("data: NW-7 starts and ends with one of A, B, C, D, has them nowhere else, "
                                      "and something between them"));
    }
}

// A bar code whose shortest data the program can hand over (a date of ten
// characters, a time of eight, numbers at their padding, no stop name) cannot
// fit its box with its quiet zones could never be printed readably: it is
// refused here rather than left off every ticket. Longer data at a stop may
// still not fit; that stop's ticket goes without it.
void checkBarcodeFits(ObjectReader &r, const TicketBarcode &code, const QStringList &companies)
{
    const int needed = BarcodeReach::shortestWidth(code, companies);
    // A box exactly as wide as needed passes.
    if (needed > code.width)
        r.failWith(QStringLiteral("data: the bar code needs a box %1 pixels wide (at 1 pixel a module, %2 quiet "
                                  "modules a side); its box is %3")
                       .arg(needed)
                       .arg(BarcodeSymbol::QuietModules)
                       .arg(code.width));
}

// Reads the type first and then only that type's fields, so a field of another type, such as
// "fill" on a text, is never ticked off and is refused as unknown.
TicketElement readElement(ObjectReader &r, const QStringList &companies)
{
    const QString type = r.text("type", 1, 16);
    if (type == QLatin1String("text")) {
        TicketText t;
        readBox(r, t.x, t.y, t.width, t.height);
        t.text = r.text("text", 0, L::MaxTemplate);
        checkTemplate(r, "text", t.text);
        t.face = r.text("face", 0, L::MaxName, QString());
        t.size = r.integer("size", 1, L::MaxFontSize, 12);
        t.weight = r.integer("weight", L::MinWeight, L::MaxWeight, 400);
        t.align = r.choice<TicketAlign>("align", TicketPluginNames::kAligns, TicketAlign::Left);
        return t;
    }
    if (type == QLatin1String("box")) {
        TicketBox b;
        readBox(r, b.x, b.y, b.width, b.height);
        b.line = r.integer("line", 1, L::MaxLine, 1);
        b.fill = r.flag("fill", false);
        return b;
    }
    if (type == QLatin1String("rule")) {
        TicketRule rule;
        rule.x1 = r.integer("x1", 0, L::MaxCoordinate);
        rule.y1 = r.integer("y1", 0, L::MaxCoordinate);
        rule.x2 = r.integer("x2", 0, L::MaxCoordinate);
        rule.y2 = r.integer("y2", 0, L::MaxCoordinate);
        rule.line = r.integer("line", 1, L::MaxLine, 1);
        return rule;
    }
    if (type == QLatin1String("barcode")) {
        TicketBarcode code;
        readBox(r, code.x, code.y, code.width, code.height);
        // Has no fallback, unlike "align": a bar code must name its symbology.
        code.symbology = r.choice<BarcodeSymbology>("symbology", TicketPluginNames::kSymbologies, std::nullopt);
        code.data = r.text("data", 1, L::MaxBarcodeData);
        checkTemplate(r, "data", code.data);
        code.module = r.integer("module", 0, L::MaxModule, 0);
        // Asking finish here is sound only because "module" was the last field; a field read
        // further down would be reported as unknown. The checks need well-formed data, and the
        // second question keeps data the first check refused out of the width calculation.
        if (r.finish().isEmpty())
            checkBarcodeData(r, code);
        if (r.finish().isEmpty())
            checkBarcodeFits(r, code, companies);
        return code;
    }
    r.fail("type", QStringLiteral("text, box, rule or barcode"));
    // Only satisfies the return type. The type's fault is on record, so the plug-in is refused and
    // this box is never handed out.
    return TicketBox{};
}

void readLists(ObjectReader &top, TicketPlugin &plugin)
{
    // These entries are plain texts without an ObjectReader of their own, so their faults go
    // straight to the top reader and name no index.
    for (const QJsonValue &entry : top.array("companies", L::MaxCompanies, false)) {
        if (!entry.isString() || entry.toString().isEmpty() || entry.toString().size() > L::MaxName)
            top.failWith(QStringLiteral("companies: each a text of 1 to %1 characters").arg(L::MaxName));
        plugin.companies << entry.toString();
    }
    const QJsonArray stopNames = top.array("stopNames", L::MaxStopNames, false);
    QSet<QString> seen;
    for (qsizetype i = 0; i < stopNames.size(); ++i) {
        // An entry that is not an object is read as an empty one. Its fault is recorded before any
        // field is taken, so "expected an object" wins over a missing "from". Indexes count from
        // 0: stopNames[2] is the third entry.
        ObjectReader r(stopNames.at(i).toObject(), top.where() + QStringLiteral(".stopNames[%1]").arg(i));
        if (!stopNames.at(i).isObject())
            r.failWith(QStringLiteral("expected an object"));
        // Braces evaluate their parts from left to right, so a fault in "from" is recorded before
        // one in "to".
        StopNameRewrite rewrite{r.text("from", 1, L::MaxName), r.text("to", 1, L::MaxName)};
        // rewrittenStopName stops at the first match, so a second entry for the same name could
        // never take effect.
        if (seen.contains(rewrite.from))
            r.failWith(QStringLiteral("a second rewrite of the same name"));
        seen.insert(rewrite.from);
        plugin.stopNames << rewrite;
        if (!carry(top, r))
            return;
    }
    // The key is required, but its list may be empty.
    const QJsonArray elements = top.array("elements", L::MaxElements, true);
    for (qsizetype i = 0; i < elements.size(); ++i) {
        ObjectReader r(elements.at(i).toObject(), top.where() + QStringLiteral(".elements[%1]").arg(i));
        if (!elements.at(i).isObject())
            r.failWith(QStringLiteral("expected an object"));
        plugin.elements << readElement(r, plugin.companies);
        if (!carry(top, r))
            return;
    }
}

// "line 3, column 14: " for a byte offset into the text, as an editor counts
// them (characters from 1; a leading byte-order mark is not counted).
QString placeInText(const QByteArray &json, qsizetype offset)
{
    const QByteArray before = json.left(std::clamp<qsizetype>(offset, 0, json.size()));
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const qsizetype column = QString::fromUtf8(before.mid(lineStart)).size() + 1;
    return QStringLiteral("line %1, column %2: ").arg(before.count('\n') + 1).arg(column);
}

// Fills plugin while reading, so after a refusal it may hold part of the data and the caller must
// discard it. An empty optional means success.
std::optional<Refusal> parse(const QByteArray &bytes, TicketPlugin &plugin)
{
    // Comes before decoding, so oversized input costs no further work. Exactly 1048576 bytes still
    // pass.
    if (bytes.size() > TicketPluginReader::MaxFileSize)
        return Refusal{TicketPluginOutcome::TooLarge, QStringLiteral("larger than 1 MiB")};
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would wait for
    // more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode is lazy and does its work on conversion to QString, so the type must be spelt out for
    // hasError to mean anything below.
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return Refusal{TicketPluginOutcome::NotUtf8, QStringLiteral("not UTF-8")};
    QJsonParseError error{};
    // Encoded again because the decoder drops a leading byte-order mark. Error offsets then refer
    // to json, not to bytes.
    const QByteArray json = text.toUtf8();
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return Refusal{TicketPluginOutcome::Malformed, placeInText(json, error.offset) + error.errorString()};
    if (!document.isObject())
        return Refusal{TicketPluginOutcome::Malformed, QStringLiteral("not a JSON object")};
    const QJsonObject object = document.object();
    // The tag is checked before the version, so that some other JSON file is reported as no
    // plug-in rather than as an unknown version.
    if (object.value(QStringLiteral("format")).toString() != TicketPluginReader::FormatTag)
        return Refusal{TicketPluginOutcome::NotAPlugin, QStringLiteral("no \"format\": \"%1\"")
                                                           .arg(TicketPluginReader::FormatTag)};
    const QJsonValue version = object.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != TicketPlugin::FormatVersion)
        return Refusal{TicketPluginOutcome::UnknownVersion, QStringLiteral("version not %1")
                                                               .arg(TicketPlugin::FormatVersion)};

    ObjectReader top(object, QStringLiteral("plugin"));
    // Format and version have passed already; they are read again to tick them off, or finish
    // would call them unknown.
    top.text("format", 1, 64);
    top.integer("version", TicketPlugin::FormatVersion, TicketPlugin::FormatVersion);
    plugin.info = readInfo(top);
    plugin.remarks = top.text("remarks", 0, L::MaxRemarks, QString());
    readLists(top, plugin);
    const QString fault = top.finish();
    if (!fault.isEmpty())
        return Refusal{TicketPluginOutcome::BadField, fault};
    // Defaults spelt out must still fit, so that what is read can be written.
    if (TicketPluginWriter::write(plugin).size() > TicketPluginReader::MaxFileSize)
        return Refusal{TicketPluginOutcome::TooLarge, QStringLiteral("larger than 1 MiB when written out")};
    return std::nullopt;
}

} // namespace

// parse writes straight into result.plugin, so a refusal resets it before the result is returned.
TicketPluginReadResult TicketPluginReader::read(const QByteArray &bytes)
{
    TicketPluginReadResult result;
    if (const auto refusal = parse(bytes, result.plugin)) {
        result.outcome = refusal->outcome;
        result.detail = refusal->detail;
        result.plugin = TicketPlugin{};
        return result;
    }
    result.outcome = TicketPluginOutcome::Loaded;
    return result;
}
