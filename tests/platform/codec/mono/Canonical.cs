// Prints a save table in the canonical text both our C++ tests and this program agree on:
// "#root <class>", then one "key=value" line per entry, sorted by the UTF-8 bytes of the shown key.
// Floats are shown as their bits, so the comparison is exact.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class Canonical {
  // Writes UTF-8 without a byte-order mark, whatever the console's encoding.
  public static void Print(string text) {
    byte[] bytes = new UTF8Encoding(false).GetBytes(text);
    Stream o = Console.OpenStandardOutput();
    o.Write(bytes, 0, bytes.Length);
    o.Flush();
  }

  // Prints the table stored as Base64 text in `file`; 1 with the reason when it does not read.
  public static int ReadStored(string file) {
    object root;
    try {
      byte[] bytes = Convert.FromBase64String(File.ReadAllText(file).Trim());
      root = new BinaryFormatter().Deserialize(new MemoryStream(bytes));
    } catch (Exception e) {
      Console.Error.WriteLine("error: " + e.GetType().Name + ": " + e.Message);
      return 1;
    }
    Print(Table(root));
    return 0;
  }

  // As the save manager stores a table: the whole memory buffer, Base64, in "<name>.b64", and what
  // reads back in "<name>.txt".
  public static void Store(string dir, string name, object table) {
    MemoryStream ms = new MemoryStream();
    new BinaryFormatter().Serialize(ms, table);
    File.WriteAllText(Path.Combine(dir, name + ".b64"), Convert.ToBase64String(ms.GetBuffer()));
    object back = new BinaryFormatter().Deserialize(new MemoryStream(ms.ToArray()));
    File.WriteAllText(Path.Combine(dir, name + ".txt"), Table(back), new UTF8Encoding(false));
  }

  static readonly Dictionary<Type, string> Short = new Dictionary<Type, string> {
    { typeof(bool), "bool" }, { typeof(byte), "byte" }, { typeof(sbyte), "sbyte" }, { typeof(short), "short" },
    { typeof(ushort), "ushort" }, { typeof(int), "int" }, { typeof(uint), "uint" }, { typeof(long), "long" },
    { typeof(ulong), "ulong" }, { typeof(float), "float" }, { typeof(double), "double" }, { typeof(char), "char" },
    { typeof(decimal), "decimal" }, { typeof(DateTime), "datetime" }, { typeof(TimeSpan), "timespan" },
    { typeof(string), "string" }, { typeof(object), "object" }, { typeof(Hashtable), "hashtable" } };

  public static string Table(object root) {
    FieldInfo data = root.GetType().GetField("Data");
    StringBuilder b = new StringBuilder("#root " + root.GetType().FullName + "\n");
    foreach (string line in Entries((IDictionary)data.GetValue(root))) b.Append(line).Append('\n');
    return b.ToString();
  }

  static int Utf8Order(string a, string b) {
    byte[] x = Encoding.UTF8.GetBytes(a), y = Encoding.UTF8.GetBytes(b);
    for (int i = 0; i < x.Length && i < y.Length; i++) if (x[i] != y[i]) return x[i] - y[i];
    return x.Length - y.Length;
  }

  static List<string> Entries(IDictionary d) {
    List<KeyValuePair<string, string>> l = new List<KeyValuePair<string, string>>();
    foreach (DictionaryEntry e in d) l.Add(new KeyValuePair<string, string>(Show(e.Key), Show(e.Value)));
    l.Sort((x, y) => Utf8Order(x.Key, y.Key));
    List<string> lines = new List<string>();
    foreach (KeyValuePair<string, string> e in l) lines.Add(e.Key + "=" + e.Value);
    return lines;
  }

  public static string Label(Type t) {
    string s;
    if (Short.TryGetValue(t, out s)) return s;
    if (t.IsArray) return Label(t.GetElementType()) + "[]";
    if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) return "list<" + Label(t.GetGenericArguments()[0]) + ">";
    if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(Dictionary<,>))
      return "dict<" + Label(t.GetGenericArguments()[0]) + "," + Label(t.GetGenericArguments()[1]) + ">";
    return t.FullName;
  }

  static string Quote(string s) {
    StringBuilder b = new StringBuilder("\"");
    foreach (char c in s) {
      if (c == '"' || c == '\\') b.Append('\\').Append(c);
      else if (c < 0x20 || c == 0x7f) b.AppendFormat("\\u{0:X4}", (int)c);
      else b.Append(c);
    }
    return b.Append('"').ToString();
  }

  static string Show(object v) {
    CultureInfo inv = CultureInfo.InvariantCulture;
    if (v == null) return "null";
    if (v is bool) return "bool:" + ((bool)v ? "true" : "false");
    if (v is float) return "float:" + BitConverter.ToUInt32(BitConverter.GetBytes((float)v), 0).ToString("x8");
    if (v is double) return "double:" + BitConverter.DoubleToInt64Bits((double)v).ToString("x16");
    if (v is char) return "char:" + ((int)(char)v).ToString(inv);
    if (v is decimal) return "decimal:" + ((decimal)v).ToString(inv);
    if (v is DateTime) { DateTime t = (DateTime)v; return "datetime:" + ((ulong)t.Ticks | ((ulong)t.Kind << 62)).ToString(inv); }
    if (v is TimeSpan) return "timespan:" + ((TimeSpan)v).Ticks.ToString(inv);
    if (v is string) return "string:" + Quote((string)v);
    Type type = v.GetType();
    if (type.IsEnum) return "enum:" + type.FullName + ":" + Convert.ToInt64(v).ToString(inv);
    if (type.IsPrimitive) return Label(type) + ":" + Convert.ToString(v, inv);
    if (v is Hashtable) return "hashtable{" + string.Join(",", Entries((IDictionary)v).ToArray()) + "}";
    if (v is IDictionary) return Label(type) + "{" + string.Join(",", Entries((IDictionary)v).ToArray()) + "}";
    if (v is IList) {
      List<string> items = new List<string>();
      foreach (object o in (IList)v) items.Add(Show(o));
      string label = type.IsArray ? "array<" + Label(type.GetElementType()) + ">" : Label(type);
      return label + "[" + string.Join(",", items.ToArray()) + "]";
    }
    List<KeyValuePair<string, string>> members = new List<KeyValuePair<string, string>>();
    foreach (MemberInfo m in FormatterServices.GetSerializableMembers(type))
      members.Add(new KeyValuePair<string, string>(m.Name, Show(((FieldInfo)m).GetValue(v))));
    members.Sort((x, y) => string.CompareOrdinal(x.Key, y.Key));
    StringBuilder sb = new StringBuilder("obj:" + type.FullName + "{");
    for (int i = 0; i < members.Count; i++) sb.Append(i > 0 ? "," : "").Append(members[i].Key).Append('=').Append(members[i].Value);
    return sb.Append('}').ToString();
  }
}
