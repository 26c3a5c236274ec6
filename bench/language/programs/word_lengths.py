import time
parts = []
for i in range(40000):
    parts.append("movement"[0:1 + (i * 7 % 8)])
    parts.append(". " if i % 9 == 0 else " ")
text = "".join(parts)
start = time.perf_counter()
words = 0
letters = 0
longest = 0
for r in range(1, 6):
    n = len(text)
    i = 0
    length = 0
    while i < n:
        c = text[i]
        if c == " " or c == ".":
            if length > 0:
                words = words + 1
                letters = letters + length
                if length > longest:
                    longest = length
            length = 0
        else:
            length = length + 1
        i = i + 1
print("%.3f %d %d %d" % (time.perf_counter() - start, words, letters, longest))
