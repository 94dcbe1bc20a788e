"""Where the game breaks a label's text into lines, and the breaks a reader
trips over: one character alone on a paragraph's last line, or a line that
starts with closing punctuation. The breaking follows the engine's text
rasterizer: at spaces and between ideographic characters, never before
closing or after opening punctuation, a word longer than the line cut where
it overflows."""

CLOSING = "，。！？、；：）》」』】〕…,.!?;:)]}%"
OPENING = "（《「『【〔([{"

# The checker's measures of the font may differ from the game's by a pixel:
# a text must break well at every width this close to its box's.
SLACK = 2


def _ideographic(c):
    return ord(c) >= 0x2E80


def _starts_closed(line):
    return line[:1] != "" and line[0] in CLOSING


def wrap_paragraph(paragraph, width, font):
    """The lines of one paragraph in a box of that width."""
    lines, start, last_break, previous = [], 0, 0, "\0"
    for at, c in enumerate(paragraph):
        may_break = at > start and c not in CLOSING and previous not in OPENING and (
            previous == " " or _ideographic(c) or _ideographic(previous))
        if may_break:
            last_break = at
        if c != " " and at > start and font.getlength(paragraph[start:at + 1]) > width:
            cut = last_break if last_break > start else at
            lines.append(paragraph[start:cut].rstrip(" "))
            start = cut
            while start < len(paragraph) and paragraph[start] == " ":
                start += 1
        previous = c
    return lines + [paragraph[start:]]


def wrap(text, width, font):
    """The lines of each paragraph (the text split at its line feeds)."""
    return [wrap_paragraph(p, width, font) for p in text.split("\n")]


def bad_line(line):
    """How one line of a broken text trips a reader, or None."""
    if len(line.strip()) == 1:
        return "leaves %s alone on a line" % line.strip()
    if _starts_closed(line):
        return "starts a line with %s" % line[0]
    return None


def bad_break(text, width, font):
    """How the text breaks badly in a box of about that width, or None: a
    wrapped paragraph with a line of one character, or any line that starts
    with closing punctuation."""
    for w in range(width - SLACK, width + SLACK + 1):
        for lines in wrap(text, w, font):
            for line in lines:
                problem = bad_line(line) if len(lines) > 1 or _starts_closed(line) else None
                if problem:
                    return "%s (width %d)" % (problem, w)
    return None
