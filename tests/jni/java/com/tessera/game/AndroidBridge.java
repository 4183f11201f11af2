package com.tessera.game;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * The SDK's bridge class as the game's JNI side meets it on a phone, for the
 * desktop: every static method the game calls, with the argument and result
 * types of the phone's class. Each call is recorded with its JNI signature.
 * By itself the class answers like a small SDK (device values, ready ads, a
 * guest account) and sends the asynchronous answers from its own thread
 * through sendMessage. The desktop game makes it hand every call on to the
 * desktop SDK instead (usePeer), so the whole game runs through JNI.
 */
public final class AndroidBridge {
    private AndroidBridge() {}

    // The way back into the game, registered by the game's JNI side.
    private static native void sendMessage(String receiver, String method, String message);
    // The desktop SDK's answer to a call, registered by the desktop game.
    private static native Object peerCall(String method, String signature, Object[] args);

    private static volatile boolean peer = false;
    private static volatile boolean recording = true;
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new ConcurrentHashMap<>();
    private static final ExecutorService answerThread = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "sdk-answers");
        t.setDaemon(true);
        return t;
    });

    private static final String S = "Ljava/lang/String;";
    private static final String M = "Ljava/util/HashMap;";

    // ---- advertising
    public static void openAd(String adName) { call("openAd", "(" + S + ")V", adName); }
    public static void openYsAd(String adName, int width, int height, int x, int y) {
        call("openYsAd", "(" + S + "IIII)V", adName, width, height, x, y);
    }
    public static void openYsAd(String adName, int width, int height, int x, int y, int flag) {
        call("openYsAd", "(" + S + "IIIII)V", adName, width, height, x, y, flag);
    }
    public static void closeAd(String adName) { call("closeAd", "(" + S + ")V", adName); }
    public static boolean isAdReady(String adName) { return (Boolean) call("isAdReady", "(" + S + ")Z", adName); }
    public static boolean isAdBeOpenInLevel(String adName, int level) {
        return (Boolean) call("isAdBeOpenInLevel", "(" + S + "I)Z", adName, level);
    }
    public static String getAdPositionParam(String adName, String param) {
        return (String) call("getAdPositionParam", "(" + S + S + ")" + S, adName, param);
    }
    public static boolean isAdTypeExist(String adName) { return (Boolean) call("isAdTypeExist", "(" + S + ")Z", adName); }
    public static int getVideoLimitOpenNum() { return (Integer) call("getVideoLimitOpenNum", "()I"); }

    // ---- device values, switches and pages
    public static String getPrjid() { return (String) call("getPrjid", "()" + S); }
    public static String getAppid() { return (String) call("getAppid", "()" + S); }
    public static String getLsn() { return (String) call("getLsn", "()" + S); }
    public static String getImei() { return (String) call("getImei", "()" + S); }
    public static int getNetState() { return (Integer) call("getNetState", "()I"); }
    public static String getDeviceModel() { return (String) call("getDeviceModel", "()" + S); }
    public static String getCustomSwitch(String key) { return (String) call("getCustomSwitch", "(" + S + ")" + S, key); }
    public static void openPrivacyPolicy() { call("openPrivacyPolicy", "()V"); }
    public static void openDialogWeb(String url, String title) { call("openDialogWeb", "(" + S + S + ")V", url, title); }

    // ---- cash account
    public static void netCashLogin() { call("netCashLogin", "()V"); }
    public static void netCashGetUserInfo(String userId, String apiToken) {
        call("netCashGetUserInfo", "(" + S + S + ")V", userId, apiToken);
    }
    public static void netCashBindWX(String openId, String accessToken, String nickName, String head) {
        call("netCashBindWX", "(" + S + S + S + S + ")V", openId, accessToken, nickName, head);
    }
    public static void netCashGetRecordRequire(String requireType) {
        call("netCashGetRecordRequire", "(" + S + ")V", requireType);
    }
    public static void netCashGetWithDrawConfig() { call("netCashGetWithDrawConfig", "()V"); }
    public static void netCashGetRequireWithDraw(String drawId, String userType, float amount) {
        call("netCashGetRequireWithDraw", "(" + S + S + "F)V", drawId, userType, amount);
    }
    public static void netCashEnterWallet() { call("netCashEnterWallet", "()V"); }
    public static void netCashQuickAward(int ecpm, String scene) { call("netCashQuickAward", "(I" + S + ")V", ecpm, scene); }
    public static void netCashWithdraw(int drawType, float amount) { call("netCashWithdraw", "(IF)V", drawType, amount); }
    public static void netCashWXLogin(String openId, String accessToken, String nickName, String head) {
        call("netCashWXLogin", "(" + S + S + S + S + ")V", openId, accessToken, nickName, head);
    }
    public static void netCashGetPigglyInfo() { call("netCashGetPigglyInfo", "()V"); }
    public static void netCashGetPiggly() { call("netCashGetPiggly", "()V"); }

    // ---- exit, WeChat
    public static boolean isSupportExit() { return (Boolean) call("isSupportExit", "()Z"); }
    public static void openExitGame() { call("openExitGame", "()V"); }
    public static void getUserInfo(int type) { call("getUserInfo", "(I)V", type); }
    public static void login(int type) { call("login", "(I)V", type); }
    public static void share(HashMap<String, String> content) { call("share", "(" + M + ")V", content); }

    // ---- analytics
    public static void TJCustomEvent(String eventId) { call("TJCustomEvent", "(" + S + ")V", eventId); }
    public static void TJCustomEvent(String eventId, String label) {
        call("TJCustomEvent", "(" + S + S + ")V", eventId, label);
    }
    public static void TJCustomEvent(String eventId, HashMap<String, String> attributes) {
        call("TJCustomEvent", "(" + S + M + ")V", eventId, attributes);
    }
    public static void TJEventValue(String eventId, HashMap<String, String> attributes, int duration) {
        call("TJEventValue", "(" + S + M + "I)V", eventId, attributes, duration);
    }
    public static void startLevel(String level) { call("startLevel", "(" + S + ")V", level); }
    public static void finishLevel(String level, String score) { call("finishLevel", "(" + S + S + ")V", level, score); }
    public static void failLevel(String level, String score) { call("failLevel", "(" + S + S + ")V", level, score); }
    public static void TJPay(double money, double coin, int source) { call("TJPay", "(DDI)V", money, coin, source); }
    public static void TJPayAndBuy(double money, String item, int number, double price, int source) {
        call("TJPayAndBuy", "(D" + S + "IDI)V", money, item, number, price, source);
    }
    public static void onPageStart(String sid) { call("onPageStart", "(" + S + ")V", sid); }
    public static void onPageEnd(String sid) { call("onPageEnd", "(" + S + ")V", sid); }

    // ---- cross-promotion
    public static void exposure(String linkUrl, String adShowUrl) { call("exposure", "(" + S + S + ")V", linkUrl, adShowUrl); }
    public static void xyxAdClickExposure(boolean isClicked, String adId) {
        call("xyxAdClickExposure", "(Z" + S + ")V", isClicked, adId);
    }
    public static void openMiniProgram(String userName, String path) {
        call("openMiniProgram", "(" + S + S + ")V", userName, path);
    }
    public static void downloadApp(String url) { call("downloadApp", "(" + S + ")V", url); }
    public static String getXyxConfigString() { return (String) call("getXyxConfigString", "()" + S); }
    public static void requestXyxConfig(String kind) { call("requestXyxConfig", "(" + S + ")V", kind); }

    // ---- for the tests and the desktop game

    /** Every call since the last take, one line each: name, signature, a tab, the arguments joined by "|". */
    public static String takeCalls() {
        synchronized (calls) {
            String all = String.join("\n", calls);
            calls.clear();
            return all;
        }
    }

    /** The answer of a method from now on: its result as text, "throw" to fail, or for openAd "fail". */
    public static void setAnswer(String method, String value) { answers.put(method, value); }

    /** Kilobytes of the heap in use after a collection: what references still hold. */
    public static int heapInUseKb() {
        Runtime rt = Runtime.getRuntime();
        System.gc();
        return (int) ((rt.totalMemory() - rt.freeMemory()) / 1024);
    }

    /** Whether calls are recorded (benchmarks make millions). */
    public static void setRecording(boolean on) { recording = on; }

    /** Back to the defaults, with no calls recorded and every answer already sent. */
    public static void reset() {
        answers.clear();
        recording = true;
        takeCalls();
        waitForAnswers();
    }

    /** Waits until every answer queued so far has been sent. */
    public static void waitForAnswers() {
        try {
            answerThread.submit(() -> {}).get(10, TimeUnit.SECONDS);
        } catch (Exception e) {
            throw new IllegalStateException("answers did not go out", e);
        }
    }

    /** The desktop game: hand every call to the desktop SDK (peerCall) instead of answering. */
    public static void usePeer(boolean on) { peer = on; }

    /** An answer of the desktop SDK, sent into the game from this class's thread. */
    public static void postAnswer(String receiver, String method, String message) { post(receiver, method, message); }

    private static Object call(String method, String signature, Object... args) {
        if (peer) return peerCall(method, signature, args);
        if (recording) {
            synchronized (calls) {
                calls.add(method + signature + "\t" + render(args));
            }
        }
        String answer = answers.get(method);
        if ("throw".equals(answer)) throw new IllegalStateException(method + " failed on purpose");
        answerLater(method, args, answer);
        return result(method, signature.substring(signature.indexOf(')') + 1), answer);
    }

    private static String render(Object[] args) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < args.length; i++) {
            if (i > 0) b.append('|');
            Object a = args[i];
            // Maps in key order: a HashMap's own order is its hashing's.
            b.append(a instanceof Map ? new TreeMap<>((Map<?, ?>) a).toString() : String.valueOf(a));
        }
        return b.toString();
    }

    private static Object result(String method, String type, String answer) {
        String text = answer != null ? answer : defaultAnswer(method);
        switch (type) {
            case "Z": return Boolean.valueOf(text);
            case "I": return Integer.valueOf(text);
            case "V": return null;
            default: return text;
        }
    }

    private static String defaultAnswer(String method) {
        switch (method) {
            case "isAdReady": case "isAdBeOpenInLevel": case "isAdTypeExist": case "isSupportExit": return "true";
            case "getVideoLimitOpenNum": return "5";
            case "getPrjid": return "10086";
            case "getAppid": return "com.tessera.game";
            case "getLsn": return "jvm";
            case "getImei": return "860000000000017";
            case "getNetState": return "1";
            case "getCustomSwitch": return "1";
            default: return "";
        }
    }

    // The asynchronous answers, as the phone's SDK sends them: later, from
    // another thread.
    private static void answerLater(String method, Object[] args, String answer) {
        switch (method) {
            case "openAd": {
                String pos = (String) args[0];
                boolean played = !"fail".equals(answer);
                post("ADManager", "VideoCallBack",
                     played ? pos + "#true#1000#jvm_" + pos + "#jvm#video" : pos + "#false#0");
                break;
            }
            case "netCashLogin": cash("guest_login", account("200017")); break;
            case "netCashGetUserInfo": cash("get_user", account((String) args[0])); break;
            case "netCashBindWX": cash("bind_wx", "{\"bindSucc\":true,\"bindMessage\":\"绑定成功\"}"); break;
            case "netCashGetRecordRequire": cash("record_require", TIERS); break;
            case "netCashGetWithDrawConfig":
                cash("get_withdraw_config", "{\"withdrawHistory\":[],\"withDrawConfig\":" + TIERS + "}");
                break;
            case "netCashGetRequireWithDraw":
                cash("require_withdraw", "{\"withdrawHistory\":[],\"withdrawSucc\":true,"
                                          + "\"withdrawMessage\":\"提现成功\",\"withDrawConfig\":" + TIERS + "}");
                break;
            case "getUserInfo":
                post("SocialManager", "GetUserInfoCallBack",
                     "{\"openid\":\"oJvm0000000000000000000000017\",\"accesstoken\":\"jvm-wx-token\","
                     + "\"nickname\":\"测试玩家😀\",\"headimgUrl\":\"\"}#true");
                break;
            case "login": post("SocialManager", "LoginCallBack", "true"); break;
            case "requestXyxConfig": post("XyxManager", "GetPushInfoCallBack", "false"); break;
            default: break;
        }
    }

    private static final String TIERS = "{\"conditionList\":[],\"sevenList\":[],\"lucklyList\":[]}";

    private static String account(String userId) {
        return "{\"apiToken\":\"jvm-token-" + userId + "\",\"head\":\"\",\"isNew\":\"1\",\"nickName\":\"测试玩家😀\","
               + "\"openid\":\"\",\"userType\":\"guest\",\"userid\":\"" + userId + "\"}";
    }

    private static void cash(String action, String data) {
        post("NetCashManager", "GetNetCashInfoCallBack",
             "0#" + action + "#{\"code\":200,\"message\":\"ok\",\"data\":" + data + "}");
    }

    private static void post(String receiver, String method, String message) {
        answerThread.execute(() -> sendMessage(receiver, method, message));
    }
}
