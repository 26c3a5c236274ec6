# Recursion over strings: 5,000 labels of phase letters (a third of them palindromes), each
# reversed by halves with slices and tested as a palindrome by its ends and the slice between.
# The palindromes counted, the reversals ending in "A" counted, the last reversal shown.
import time
def reversed_text(s):
    n = len(s)
    if n <= 1:
        return s
    half = n // 2
    return reversed_text(s[half:]) + reversed_text(s[:half])
def palindrome(s):
    n = len(s)
    if n <= 1:
        return True
    if s[0] != s[n - 1]:
        return False
    return palindrome(s[1:n - 1])
letters = "ACDEFHLMPRST"
n = 5000
labels = []
x = 5
for i in range(n):
    x = (x * 1103 + 12345) % 65536
    size = 20 + x % 41
    w = ""
    for k in range(size):
        x = (x * 1103 + 12345) % 65536
        w += letters[x % 12]
    if i % 3 == 0:
        for k in range(size - 2, -1, -1):
            w += w[k]
    labels.append(w)
start = time.perf_counter()
palindromes = 0
ends_in_a = 0
r = ""
for i in range(n):
    r = reversed_text(labels[i])
    if palindrome(labels[i]):
        palindromes += 1
    if r[-1] == "A":
        ends_in_a += 1
print("%.3f %d %d %s" % (time.perf_counter() - start, palindromes, ends_in_a, r))
