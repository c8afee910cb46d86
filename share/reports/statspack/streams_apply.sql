--| Work of each Streams apply process between the two snapshots, by component: the reader dequeuing
--| messages, the coordinator scheduling transactions and the servers applying them (times in
--| seconds). Many waits for dependencies or commits mean transactions could not be applied in
--| parallel; a process restarted in the interval counts from its restart.
select s.apply_name,
       s.dequeued "Messages Dequeued",
       decode(t.secs, 0, 0, round(s.dequeued / t.secs, 2)) "Dequeued per Second",
       round(s.reader_dequeue_time / 100, 2) "Reader Dequeue Time (s)",
       round(s.reader_schedule_time / 100, 2) "Reader Schedule Time (s)",
       s.received "Transactions Received",
       s.applied "Transactions Applied",
       decode(t.secs, 0, 0, round(s.applied / t.secs, 2)) "Transactions Applied per Second",
       s.wait_deps "Waits for Dependencies",
       s.wait_commits "Waits for Commits",
       round(s.coord_schedule_time / 100, 2) "Coordinator Schedule Time (s)",
       s.server_applied "Messages Applied",
       round(s.server_dequeue_time / 100, 2) "Server Dequeue Time (s)",
       round(s.server_apply_time / 100, 2) "Server Apply Time (s)"
  from (select e.apply_name,
               decode(sign(e.reader_total_messages_dequeued - nvl(b.reader_total_messages_dequeued, 0)), -1,
                      e.reader_total_messages_dequeued,
                      e.reader_total_messages_dequeued - nvl(b.reader_total_messages_dequeued, 0)) dequeued,
               decode(sign(e.reader_elapsed_dequeue_time - nvl(b.reader_elapsed_dequeue_time, 0)), -1,
                      e.reader_elapsed_dequeue_time,
                      e.reader_elapsed_dequeue_time - nvl(b.reader_elapsed_dequeue_time, 0)) reader_dequeue_time,
               decode(sign(e.reader_elapsed_schedule_time - nvl(b.reader_elapsed_schedule_time, 0)), -1,
                      e.reader_elapsed_schedule_time,
                      e.reader_elapsed_schedule_time - nvl(b.reader_elapsed_schedule_time, 0)) reader_schedule_time,
               decode(sign(e.coord_total_received - nvl(b.coord_total_received, 0)), -1,
                      e.coord_total_received, e.coord_total_received - nvl(b.coord_total_received, 0)) received,
               decode(sign(e.coord_total_applied - nvl(b.coord_total_applied, 0)), -1,
                      e.coord_total_applied, e.coord_total_applied - nvl(b.coord_total_applied, 0)) applied,
               decode(sign(e.coord_total_wait_deps - nvl(b.coord_total_wait_deps, 0)), -1,
                      e.coord_total_wait_deps, e.coord_total_wait_deps - nvl(b.coord_total_wait_deps, 0)) wait_deps,
               decode(sign(e.coord_total_wait_commits - nvl(b.coord_total_wait_commits, 0)), -1,
                      e.coord_total_wait_commits,
                      e.coord_total_wait_commits - nvl(b.coord_total_wait_commits, 0)) wait_commits,
               decode(sign(e.coord_elapsed_schedule_time - nvl(b.coord_elapsed_schedule_time, 0)), -1,
                      e.coord_elapsed_schedule_time,
                      e.coord_elapsed_schedule_time - nvl(b.coord_elapsed_schedule_time, 0)) coord_schedule_time,
               decode(sign(e.server_total_messages_applied - nvl(b.server_total_messages_applied, 0)), -1,
                      e.server_total_messages_applied,
                      e.server_total_messages_applied - nvl(b.server_total_messages_applied, 0)) server_applied,
               decode(sign(e.server_elapsed_dequeue_time - nvl(b.server_elapsed_dequeue_time, 0)), -1,
                      e.server_elapsed_dequeue_time,
                      e.server_elapsed_dequeue_time - nvl(b.server_elapsed_dequeue_time, 0)) server_dequeue_time,
               decode(sign(e.server_elapsed_apply_time - nvl(b.server_elapsed_apply_time, 0)), -1,
                      e.server_elapsed_apply_time,
                      e.server_elapsed_apply_time - nvl(b.server_elapsed_apply_time, 0)) server_apply_time
          from stats$streams_apply_sum e, stats$streams_apply_sum b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.apply_name(+) = e.apply_name
           and b.startup_time(+) = e.startup_time) s,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual) t
 order by s.dequeued desc, s.apply_name
