--| Work of each Streams capture process between the two snapshots: messages captured from the redo
--| and enqueued, and where the capture time went (in seconds). Redo wait time is capture waiting for
--| new redo (it keeps up); pause time is capture held back by flow control because its subscribers
--| lag. A process restarted in the interval counts from its restart.
select s.capture_name,
       s.captured "Messages Captured",
       decode(t.secs, 0, 0, round(s.captured / t.secs, 2)) "Captured per Second",
       s.enqueued "Messages Enqueued",
       decode(t.secs, 0, 0, round(s.enqueued / t.secs, 2)) "Enqueued per Second",
       round(s.capture_time / 100, 2) "Capture Time (s)",
       round(s.rule_time / 100, 2) "Rule Evaluation Time (s)",
       round(s.enqueue_time / 100, 2) "Enqueue Time (s)",
       round(s.lcr_time / 100, 2) "LCR Creation Time (s)",
       round(s.redo_wait_time / 100, 2) "Redo Wait Time (s)",
       round(s.pause_time / 100, 2) "Pause Time (s)"
  from (select e.capture_name,
               decode(sign(e.total_messages_captured - nvl(b.total_messages_captured, 0)), -1,
                      e.total_messages_captured, e.total_messages_captured - nvl(b.total_messages_captured, 0)) captured,
               decode(sign(e.total_messages_enqueued - nvl(b.total_messages_enqueued, 0)), -1,
                      e.total_messages_enqueued, e.total_messages_enqueued - nvl(b.total_messages_enqueued, 0)) enqueued,
               decode(sign(e.elapsed_capture_time - nvl(b.elapsed_capture_time, 0)), -1,
                      e.elapsed_capture_time, e.elapsed_capture_time - nvl(b.elapsed_capture_time, 0)) capture_time,
               decode(sign(e.elapsed_rule_time - nvl(b.elapsed_rule_time, 0)), -1,
                      e.elapsed_rule_time, e.elapsed_rule_time - nvl(b.elapsed_rule_time, 0)) rule_time,
               decode(sign(e.elapsed_enqueue_time - nvl(b.elapsed_enqueue_time, 0)), -1,
                      e.elapsed_enqueue_time, e.elapsed_enqueue_time - nvl(b.elapsed_enqueue_time, 0)) enqueue_time,
               decode(sign(e.elapsed_lcr_time - nvl(b.elapsed_lcr_time, 0)), -1,
                      e.elapsed_lcr_time, e.elapsed_lcr_time - nvl(b.elapsed_lcr_time, 0)) lcr_time,
               decode(sign(e.elapsed_redo_wait_time - nvl(b.elapsed_redo_wait_time, 0)), -1,
                      e.elapsed_redo_wait_time, e.elapsed_redo_wait_time - nvl(b.elapsed_redo_wait_time, 0)) redo_wait_time,
               decode(sign(e.elapsed_pause_time - nvl(b.elapsed_pause_time, 0)), -1,
                      e.elapsed_pause_time, e.elapsed_pause_time - nvl(b.elapsed_pause_time, 0)) pause_time
          from stats$streams_capture e, stats$streams_capture b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.capture_name(+) = e.capture_name
           and b.startup_time(+) = e.startup_time) s,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual) t
 order by s.captured desc, s.capture_name
