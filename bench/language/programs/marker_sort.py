import time

ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def comes_before(a, b):
    n = min(len(a), len(b))
    for i in range(n):
        ra = ALPHABET.find(a[i])
        rb = ALPHABET.find(b[i])
        if ra != rb:
            return ra < rb
    return len(a) < len(b)


def insertion_sort(names):
    for i in range(1, len(names)):
        name = names[i]
        j = i - 1
        while j >= 0 and comes_before(name, names[j]):
            names[j + 1] = names[j]
            j -= 1
        names[j + 1] = name


sides = ["L", "R", "C"]
landmarks = ["ASI", "PSI", "THI", "KNE", "TIB", "ANK", "HEE", "TOE", "SHO", "ELB", "WRA", "FIN"]
n = 600
start = time.perf_counter()
check = 0
first = last = ""
for order in range(8):
    names = []
    for i in range(n):
        k = (i * (order * 2 + 7) + order * 13) % n
        names.append(sides[k % 3] + landmarks[k // 3 % 12] + str(k // 36))
    insertion_sort(names)
    first = names[0]
    last = names[-1]
    for i in range(n):
        check += len(names[i]) * (i % 7)
print("%.3f %s %s %d" % (time.perf_counter() - start, first, last, check))
